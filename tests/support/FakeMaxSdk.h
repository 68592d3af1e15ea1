/*
 * Writes each command as one line of text, the method name and then its arguments, into a single
 * list, so a test can check the order across different methods. The const queries leave no line
 * and answer from public flags. Commands do not touch those flags: InitializeSdk leaves
 * initialized as it was, and loading an ad does not make it ready until the test says so.
 */
#pragma once

#include "platform/IMaxSdk.h"

#include <map>
#include <string>
#include <vector>

// A mediation SDK that only notes what it is asked; the test raises its
// reports itself, through the report events.
class FakeMaxSdk final : public Platform::IMaxSdk {
public:
    void SetSdkKey(const std::string& sdkKey) override { Note("SetSdkKey " + sdkKey); }
    void SetUserId(const std::string& userId) override { Note("SetUserId " + userId); }
    void InitializeSdk() override { Note("InitializeSdk"); }
    void SetVerboseLogging(bool enabled) override { Note(std::string("SetVerboseLogging ") + (enabled ? "true" : "false")); }
    void SetHasUserConsent(bool hasUserConsent) override { Note(std::string("SetHasUserConsent ") + (hasUserConsent ? "true" : "false")); }
    void SetDoNotSell(bool doNotSell) override { Note(std::string("SetDoNotSell ") + (doNotSell ? "true" : "false")); }
    bool IsInitialized() const override { return initialized; }
    void LoadRewardedAd(const std::string& adUnitId) override { Note("LoadRewardedAd " + adUnitId); }
    void LoadInterstitial(const std::string& adUnitId) override { Note("LoadInterstitial " + adUnitId); }
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override
    {
        // A position other than TopCenter is written as bottom; unit b1 at the top gives
        // "CreateBanner b1 top".
        Note("CreateBanner " + adUnitId + (position == BannerPosition::TopCenter ? " top" : " bottom"));
    }
    void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) override
    {
        Note("SetBannerBackgroundColor " + adUnitId + " " + color.ToHex());
    }
    void ShowBanner(const std::string& adUnitId) override { Note("ShowBanner " + adUnitId); }
    void HideBanner(const std::string& adUnitId) override { Note("HideBanner " + adUnitId); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowRewardedAd(const std::string& adUnitId) override { Note("ShowRewardedAd " + adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override { Note("ShowInterstitial " + adUnitId); }

    // How many calls began with `prefix`.
    int Count(const std::string& prefix) const
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test. The prefix may stop anywhere: "ShowBanner" counts all units,
        // "ShowBanner b1" also counts b12, and an empty prefix counts every call.
        for (const std::string& call : calls)
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> calls;
    bool initialized = false;
    // Shared by all ad units, since the query ignores the id it is given.
    bool rewardedReady = false;
    bool interstitialReady = false;

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
};
