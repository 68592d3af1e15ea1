#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Platform {

// One promotional card of the house-ad network: what it says, the art it shows and where it leads.
struct HouseAdCard {
    std::string id;         // the impression's network placement
    std::string creativeId; // the impression's creative id
    std::string title;
    std::string text;
    std::string callToAction;
    std::string art;  // an image under assets/
    std::string link; // what a click opens: the place in the game the card promotes

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HouseAdCard, id, creativeId, title, text, callToAction, art, link)
};

// How the desktop's house-ad network behaves: how long a load takes, how often
// it fills, what an impression earns, and the switches that reach its failures.
struct HouseAdNetworkSettings {
    float initializeSeconds = 0.5f;
    float loadLatencySeconds = 1.0f;
    // Share of loads that fill, 0 to 1; 0 fills nothing.
    float fillRate = 1.0f;
    // Every show fails to display.
    bool failToDisplay = false;
    // US dollars per impression.
    double interstitialRevenue = 0.012;
    double rewardedRevenue = 0.025;
    double bannerRevenue = 0.0008;
    // The interstitial's close button appears after this.
    float interstitialCloseDelaySeconds = 3.0f;
    // A rewarded video grants its reward once watched this long.
    float rewardedSeconds = 10.0f;
    // Seeds the fill draws, so a run repeats.
    std::uint32_t seed = 1;
    std::vector<HouseAdCard> cards;
    // The banner's height in screen pixels, as the game reserves it; null: 50 points.
    std::function<float()> bannerHeightPixels;
    // Opens a card's link after its click is reported, as a network opens its advertiser's
    // address; null: nothing opens.
    std::function<void(const std::string& link)> openLink;

    // Read from a settings file; the banner height and the links' opener are the game's to give.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(HouseAdNetworkSettings, initializeSeconds, loadLatencySeconds, fillRate, failToDisplay,
                                                interstitialRevenue, rewardedRevenue, bannerRevenue, interstitialCloseDelaySeconds,
                                                rewardedSeconds, seed, cards)
};

} // namespace Platform
