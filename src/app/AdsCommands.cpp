/*
 * Adds the `ads` and `network` commands to the headless driver. Each handler reads its words from
 * the command's stream, asks for the services when it runs rather than at install, and answers
 * whether the command was accepted. An accepted `ads` command hands the ad core callbacks that
 * write into the driver's events whenever they are called.
 */
#include "app/AdsCommands.h"

#include "app/HeadlessDriver.h"

#include "engine/Logger.h"
#include "game/ads/IAds.h"
#include "game/core/ProjectContext.h"
#include "platform/NetworkSwitch.h"

#include <optional>
#include <sstream>
#include <string>

namespace {

using Quorvane::Core::Ads::IAds;

// Notes what the ad core called back, under "ads" in the dump's events.
IAds::Callback Note(HeadlessDriver& driver, const char* what)
{
    // The driver is held by reference and `what` as a bare pointer, so the driver must outlive the
    // callback and the text should be a literal.
    return [&driver, what] { driver.RecordEvent({{"ads", what}}); };
}

IAds::ErrorCallback NoteError(HeadlessDriver& driver, const char* what)
{
    return [&driver, what](const std::string& error) { driver.RecordEvent({{"ads", what}, {"error", error}}); };
}

bool Ads(HeadlessDriver& driver, IAds& ads, std::istringstream& in)
{
    std::string what, placement;
    in >> what;
    // Takes the rest of the line, so a placement may contain spaces. With nothing left it stays
    // empty, and `ads rewarded` passes an empty placement.
    std::getline(in >> std::ws, placement);
    if (what == "rewarded") {
        ads.TryShowRewardedVideo(Note(driver, "rewardedClosed"), Note(driver, "rewardedGranted"), Note(driver, "rewardedCanceled"),
                                 NoteError(driver, "rewardedError"), placement, std::nullopt);
        return true;
    }
    if (what == "interstitial") {
        const bool shown = ads.ShowInterstitial(Note(driver, "interstitialClosed"), NoteError(driver, "interstitialError"), placement, std::nullopt);
        driver.RecordEvent({{"ads", "interstitialRequested"}, {"shown", shown}});
        return true;
    }
    // The whole remainder has to match: `banner show now` falls through to the usage error.
    if (what == "banner" && (placement == "show" || placement == "hide")) {
        if (placement == "hide")
            ads.HideBanner();
        else
            driver.RecordEvent({{"ads", "bannerRequested"}, {"shown", ads.DisplayBanner()}});
        return true;
    }
    Engine::Logger::Error("ads takes rewarded [PLACEMENT], interstitial [PLACEMENT], banner show or banner hide");
    return false;
}

} // namespace

void AdsCommands::Install(HeadlessDriver& driver, std::function<Quorvane::Core::Installers::ProjectContext*()> services)
{
    driver.AddCommand("ads", [&driver, services](std::istringstream& in) {
        IAds* ads = services() ? services()->container().Resolve<IAds>() : nullptr;
        if (!ads)
            Engine::Logger::Error("ads: the game's services have not started yet");
        return ads && Ads(driver, *ads, in);
    });
    driver.AddCommand("network", [services](std::istringstream& in) {
        std::string state;
        in >> state;
        auto* network = services() ? services()->container().TryResolve<Platform::NetworkSwitch>() : nullptr;
        // A missing switch and a wrong word get the same message and both fail the command.
        if (!network || (state != "offline" && state != "online")) {
            Engine::Logger::Error("network takes offline or online");
            return false;
        }
        network->SetOffline(state == "offline");
        return true;
    });
}
