#pragma once

#include "engine/di/InterfaceList.h"
#include "engine/rx/IDisposable.h"
#include "game/analytics/core/AnalyticsParameters.h"
#include "game/analytics/core/AnalyticsType.h"

#include <cstdint>
#include <string>

namespace Engine {
class DiContainer;
}

namespace Quorvane::Core::Platform::Interfaces {
class IAnalytics;
}

namespace Ads::Data {
class AnalyticsModel;
class UAEventsConfig;
} // namespace Ads::Data

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

// The events advertising campaigns are measured by: the install on the first
// run, the time spent per stretch in the foreground, the level milestones of
// the game, and once-per-installation milestones of rewarded videos watched
// and levels finished. The counts and the milestones already reported live in
// the analytics record. Every event goes to the in-house and game-analytics
// services (Default), the milestones to every service (All).
class UAEventsController final : public Engine::Rx::IDisposable {
public:
    using Interfaces = Engine::InterfaceList<Engine::Rx::IDisposable>;

    void Inject(Engine::DiContainer& container);
    void Dispose() override;

    // Start-up, once the Firebase step has stored the device token and the
    // analytics instance id: a session more, the install event on the first.
    void Init();
    bool IsFirstSession() const;

    void GameCompleteLoad();
    void GameStartLevel(std::int32_t attemptsCount, std::int32_t subLevelNumber);
    void GameCompleteLevel(std::int32_t coinsEarned, std::int32_t attemptsCount);
    void GameFailLevel(std::int32_t attemptsCount, std::int32_t subLevelNumber);
    void OfferShowPopup(const std::string& popupName);
    void OfferSkipPopup(const std::string& popupName);
    void OfferAcceptPopup(const std::string& popupName);
    // The level milestones for this many different levels finished.
    void LevelFinished(std::int32_t uniqueLevelsCompletedCount);
    // For every rewarded video granted (the ad core's rewarded notification).
    void OnRewardedVideoAdRewarded();

private:
    void Send(const std::string& eventName, const Quorvane::Core::Platform::Analytics::AnalyticsParameters* parameters,
              Quorvane::Core::Platform::Analytics::AnalyticsType type, bool trackDefaultParams);
    void SendPopup(const std::string& eventName, const std::string& popupName);
    void OnApplicationPause(bool paused);
    void SendGameTimeSpend();
    static std::int64_t UtcNowSeconds();

    Quorvane::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    ::Ads::Data::AnalyticsModel* m_analyticsModel = nullptr;
    ::Ads::Data::UAEventsConfig* m_uaEventsConfig = nullptr;
    std::string m_appsflyerId;
    Engine::Rx::Subscription _pause;
};

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
