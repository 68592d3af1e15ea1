/*
 * Reports user-acquisition events through IAnalytics, with the session count, start times and
 * milestone marks kept in AnalyticsModel's Data. Inject must run before Init, which opens the
 * session, sends the install event on the first one and subscribes to application pauses; after
 * that, pausing reports foreground time and resuming restarts the clock. The milestone methods
 * compare a running count with the configured thresholds and raise a saved mark, so a threshold is
 * not reported twice. Events leave through Send.
 */
#include "game/analytics/ua/UAEventsController.h"

#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"
#include "game/analytics/attribution/AnalyticsModel.h"
#include "game/analytics/attribution/AppsflyerInstaller.h"
#include "game/analytics/core/FirebaseIdKeys.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/analytics/ua/UAEventsConfig.h"
#include "game/progress/TimeManager.h"

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsType;
using ::Ads::Data::RoundTripDateTime;

namespace {
// Hours are cut to whole ones before the comparison, so 167 admits anything under 168 hours, seven
// full days: with a 3600-second hour, 604799 seconds gives 167 and passes, 604800 gives 168 and
// does not.
constexpr std::int64_t kHoursInSevenDays = 167;
} // namespace

void UAEventsController::Inject(Engine::DiContainer& container)
{
    m_analytics = container.Resolve<Quorvane::Core::Platform::Interfaces::IAnalytics>();
    m_analyticsModel = container.Resolve<::Ads::Data::AnalyticsModel>();
    m_uaEventsConfig = container.Resolve<::Ads::Data::UAEventsConfig>();
    // The id is optional: with none bound, m_appsflyerId stays empty and the install event carries
    // it that way.
    if (const std::string* id = container.TryResolve<std::string>(Quorvane::Analytics::Appsflyer::AppsflyerInstaller::kAppsflyerIdName))
        m_appsflyerId = *id;
}

void UAEventsController::Dispose()
{
    _pause.Dispose();
}

// Relies on UtcNow's time point counting in seconds, as count() gives raw ticks.
std::int64_t UAEventsController::UtcNowSeconds() { return TimeManager::UtcNow().time_since_epoch().count(); }

// Meaningful only after Init has raised the count for this run: before that, a second run would
// still see the 1 saved by the first.
bool UAEventsController::IsFirstSession() const { return m_analyticsModel && m_analyticsModel->Data.m_sessionsCount == 1; }

void UAEventsController::Init()
{
    if (!m_analytics || !m_analyticsModel || !m_uaEventsConfig) {
        Engine::Logger::Error("[UAEventsController] Not injected; no user-acquisition events");
        return;
    }
    auto& data = m_analyticsModel->Data;
    const auto now = RoundTripDateTime::Local(UtcNowSeconds(), TimeManager::GmtTimeOffset());
    data.m_sessionStartTime = now;
    data.m_gameStartTime = now;
    // Raised before the IsFirstSession checks below, which look for a count of exactly 1.
    ++data.m_sessionsCount;
    if (IsFirstSession()) {
        const AnalyticsParameters install{{"appsflyer_device_id", m_appsflyerId},
                                          {"firebase_device_token", Engine::PlayerPrefs::GetString(FirebaseIdKeys::kDeviceToken)},
                                          {"firebase_app_instance_id", Engine::PlayerPrefs::GetString(FirebaseIdKeys::kAnalyticsInstanceId)}};
        Send("bi_install", &install, AnalyticsType::Default, false);
    }
    m_analyticsModel->SaveData();
    if (IsFirstSession()) {
        // A second install event would count the player twice: the first session is made to last.
        Engine::PlayerPrefs::Save();
    }
    // A repeated Init keeps the existing subscription; a second one would report the same
    // foreground time twice per pause.
    if (!_pause.active())
        _pause = Engine::Rx::FrameStreams::EveryApplicationPause().Subscribe([this](const bool& paused) { OnApplicationPause(paused); });
}

void UAEventsController::OnApplicationPause(bool paused)
{
    if (paused) {
        SendGameTimeSpend();
        return;
    }
    // Time in the background is left out by restarting the clock: start at 1000 and pause at 1090
    // reports 90 seconds; resume at 2000 and pause at 2030 reports 30.
    m_analyticsModel->Data.m_gameStartTime = RoundTripDateTime::Local(UtcNowSeconds(), TimeManager::GmtTimeOffset());
    m_analyticsModel->SaveData();
}

void UAEventsController::SendGameTimeSpend()
{
    const std::int64_t seconds = UtcNowSeconds() - m_analyticsModel->Data.m_gameStartTime.UnixSeconds();
    const AnalyticsParameters parameters{{"seconds_count", seconds}};
    Send("game_time_spent", &parameters, AnalyticsType::Default, true);
}

void UAEventsController::Send(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType type, bool trackDefaultParams)
{
    if (m_analytics)
        m_analytics->CustomEvent(eventName, parameters, type, trackDefaultParams);
}

void UAEventsController::GameCompleteLoad() { Send("game_complete_load", nullptr, AnalyticsType::Default, true); }

void UAEventsController::GameStartLevel(std::int32_t attemptsCount, std::int32_t subLevelNumber)
{
    const AnalyticsParameters parameters{{"attempts_count", attemptsCount}, {"sublevel_number", subLevelNumber}};
    Send("game_start_level", &parameters, AnalyticsType::Default, true);
}

void UAEventsController::GameCompleteLevel(std::int32_t coinsEarned, std::int32_t attemptsCount)
{
    const AnalyticsParameters parameters{{"attempts_count", attemptsCount}, {"coins_earned", coinsEarned}};
    Send("game_complete_level", &parameters, AnalyticsType::Default, true);
}

void UAEventsController::GameFailLevel(std::int32_t attemptsCount, std::int32_t subLevelNumber)
{
    const AnalyticsParameters parameters{{"attempts_count", attemptsCount}, {"sublevel_number", subLevelNumber}};
    Send("game_fail_level", &parameters, AnalyticsType::Default, true);
}

void UAEventsController::SendPopup(const std::string& eventName, const std::string& popupName)
{
    const AnalyticsParameters parameters{{"popup_name", popupName}};
    Send(eventName, &parameters, AnalyticsType::Default, true);
}

void UAEventsController::OfferShowPopup(const std::string& popupName) { SendPopup("offer_show_popup", popupName); }

void UAEventsController::OfferSkipPopup(const std::string& popupName) { SendPopup("offer_skip_popup", popupName); }

void UAEventsController::OfferAcceptPopup(const std::string& popupName) { SendPopup("offer_accept_popup", popupName); }

void UAEventsController::OnRewardedVideoAdRewarded()
{
    if (!m_analytics || !m_analyticsModel || !m_uaEventsConfig)
        return;
    auto& data = m_analyticsModel->Data;
    ++data.m_rewardVideoWatchCount;
    m_analyticsModel->SaveData();
    // With thresholds 5 and 10, the fifth video moves the mark from 0 to 5 and sends
    // ad_impression_rewarded_5, videos six to nine send nothing, and the tenth sends
    // ad_impression_rewarded_10. The list must ascend, since a lower threshold after a higher one
    // would fall below the mark and be skipped.
    for (const std::int32_t threshold : m_uaEventsConfig->AdImpressionRewardedValues()) {
        if (data.m_loggedRewardVideoWatchCount < threshold && data.m_rewardVideoWatchCount >= threshold) {
            data.m_loggedRewardVideoWatchCount = threshold;
            Send("ad_impression_rewarded_" + std::to_string(data.m_rewardVideoWatchCount), nullptr, AnalyticsType::All, false);
        }
    }
    // Stores the raised mark; without it the next run could report the same milestone again.
    m_analyticsModel->SaveData();
}

void UAEventsController::LevelFinished(std::int32_t uniqueLevelsCompletedCount)
{
    if (!m_analytics || !m_analyticsModel || !m_uaEventsConfig)
        return;
    auto& data = m_analyticsModel->Data;
    // One call can pass several thresholds: with the mark at 0 and 20 levels finished, the default
    // list sends level_10_finished, level_14_finished and level_20_finished.
    for (const std::int32_t threshold : m_uaEventsConfig->EndLevelSetsFor_level_n_finished()) {
        if (data.m_loggedSet_level_finished < threshold && uniqueLevelsCompletedCount >= threshold) {
            data.m_loggedSet_level_finished = threshold;
            Send("level_" + std::to_string(threshold) + "_finished", nullptr, AnalyticsType::All, false);
        }
    }
    for (const std::int32_t threshold : m_uaEventsConfig->EndLevelSetsFor_level_completed_n_d7()) {
        if (data.m_loggedSet_level_completed_N_d7 < threshold && uniqueLevelsCompletedCount >= threshold) {
            // The mark rises before the time check, so a threshold reached too late is used up
            // without an event and is not tested again.
            data.m_loggedSet_level_completed_N_d7 = threshold;
            const std::int64_t hours = (UtcNowSeconds() - data.m_firstLaunch.UnixSeconds()) / TimeManager::oneHour;
            if (hours <= kHoursInSevenDays)
                Send("level_completed_" + std::to_string(threshold) + "_d7", nullptr, AnalyticsType::All, false);
        }
    }
    m_analyticsModel->SaveData();
}

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
