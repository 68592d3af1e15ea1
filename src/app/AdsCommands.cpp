/*
 * Registers two script commands: one asks the ad service to show or hide adverts, the other turns
 * the network off or on. Each command looks up the running services when it is typed, so it can be
 * registered before they start. Ads parses the words and calls the ad service, whose later
 * callbacks come back through Note and NoteError as recorded events.
 */
#include "app/AdsCommands.h"

#include "app/HeadlessDriver.h"

#include "game/ads/IAds.h"
#include "game/wiring/ProjectContext.h"
#include "platform/NetworkSwitch.h"

#include <optional>
#include <string>

namespace {

using Quorvane::Core::Ads::IAds;

// Notes what the ad core called back, under "ads" in the dump's events.
IAds::Callback Note(HeadlessDriver& driver, const char* what)
{
    // Holds the driver by reference, so the driver has to outlive a callback the ad service keeps.
    // `what` is kept as a bare pointer, which suits the string literals passed below.
    return [&driver, what] { driver.RecordEvent({{"ads", what}}); };
}

IAds::ErrorCallback NoteError(HeadlessDriver& driver, const char* what)
{
    return [&driver, what](const std::string& error) { driver.RecordEvent({{"ads", what}, {"error", error}}); };
}

bool Ads(HeadlessDriver& driver, IAds& ads, ScriptArguments& in)
{
    const auto what = in.Choice({"rewarded", "interstitial", "banner"});
    if (!what)
        return false;
    if (*what == "rewarded" || *what == "interstitial") {
        // The placement is optional: without one the ad service gets an empty string.
        const std::string placement = in.Rest("PLACEMENT").value_or("");
        if (*what == "rewarded") {
            ads.TryShowRewardedVideo(Note(driver, "rewardedClosed"), Note(driver, "rewardedGranted"), Note(driver, "rewardedCanceled"),
                                     NoteError(driver, "rewardedError"), placement, std::nullopt);
        } else {
            const bool shown = ads.ShowInterstitial(Note(driver, "interstitialClosed"), NoteError(driver, "interstitialError"), placement, std::nullopt);
            // Recorded after the call returns, so a callback raised inside ShowInterstitial comes
            // before this event in the dump.
            driver.RecordEvent({{"ads", "interstitialRequested"}, {"shown", shown}});
        }
        return true;
    }
    const auto state = in.Choice({"show", "hide"});
    // Extra words are refused before the banner is touched.
    if (!state || !in.End())
        return false;
    if (*state == "hide")
        ads.HideBanner();
    else
        driver.RecordEvent({{"ads", "bannerRequested"}, {"shown", ads.DisplayBanner()}});
    return true;
}

} // namespace

void AdsCommands::Install(HeadlessDriver& driver, std::function<Quorvane::Core::Installers::ProjectContext*()> services)
{
    driver.AddCommand("ads", "ads rewarded [PLACEMENT], ads interstitial [PLACEMENT], ads banner show|hide",
                      [&driver, services](ScriptArguments& in) {
                          // Asked afresh on each run, since the answer changes from null once the
                          // services start.
                          IAds* ads = services() ? services()->container().Resolve<IAds>() : nullptr;
                          if (!ads)
                              return in.Fail("the game's services have not started yet");
                          return Ads(driver, *ads, in);
                      });
    driver.AddCommand("network", "network offline|online", [services](ScriptArguments& in) {
        const auto state = in.Choice({"offline", "online"});
        if (!state || !in.End())
            return false;
        auto* network = services() ? services()->container().TryResolve<Platform::NetworkSwitch>() : nullptr;
        if (!network)
            return in.Fail("the game's services have not started yet");
        network->SetOffline(*state == "offline");
        return true;
    });
}
