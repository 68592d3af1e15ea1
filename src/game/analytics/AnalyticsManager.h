#pragma once

#include "engine/BuildInfo.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/analytics/AnalyticsNetwork.h"
#include "game/analytics/EventInfo.h"
#include "game/analytics/ItemGetReason.h"
#include "game/analytics/ItemSpendReason.h"
#include "game/analytics/ItemType.h"
#include "game/core/Singleton.h"
#include "game/puzzle/model/TutorialState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <string>
#include <vector>

namespace Quorvane::Core::Platform::Interfaces {
class IAnalytics;
}

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {
class UAEventsController;
}

namespace Platform {
class INetworkReachability;
}

// The game's analytics: every player action the game reports goes through one
// of the operations below. "(core)" events go to the in-house and
// game-analytics services with the default parameters added; the level
// milestones go to the user-acquisition events instead, and their own
// "level_start"/"level_finish" only reach the development trace.
//
// Default parameters, read from the save record when an event is sent:
//   "level_number"      saved level index, plus 1 once the level has been attempted
//   "level_id"          the saved last level name, "0.0" when there is none
//   "lives"             the saved lives
//   "is_online_session" whether the device reports a network
//   "attempt_number"    the saved attempt count
// Numbers are 32-bit integers. Level numbers are level index + 1; cells are
// reported as "<column + 1>_<row + 1>".
//
// | operation                                | event: parameters                                            | who calls it, when |
// |------------------------------------------|--------------------------------------------------------------|--------------------|
// | LogVideoAdsWatch(type, placement, result)| (core) "video_ads_watch": "ad_type", "placement", "result",   | ads manager: reward granted ("rewarded", placement, "watched"), |
// |                                          |   "connection" (bool, the device reports a network)          |   rewarded cancelled ("rewarded", placement, "canceled"), interstitial closed ("interstitial", placement, "not_available") |
// | LogGameCompleteLoad()                    | "game_complete_load" (user acquisition)                      | game manager, when the splash screen has finished |
// | LogLevelStart(levelNumber, attempts)     | "game_start_level" (user acquisition): "attempts_count", "sublevel_number" 0 | game screen start |
// | LogLevelCompleted(levelNumber, attempts) | "game_complete_level" (user acquisition): "attempts_count", "coins_earned" 0  | SavesManager::OnLevelCompleted |
// | LogLevelFailed(levelNumber, attempts)    | "game_fail_level" (user acquisition): "attempts_count", "sublevel_number" 0   | SavesManager::OnLevelFailed |
// | LogGotItem(type, quantity, reason)       | (core) "game_get_item": "item_type", "item_id" "open_char_hint", "qty", "reason" | shop free hints (hint, amount, free); hint by rewarded video (hint, 1, rewarded_video); |
// |                                          |                                                              |   life by rewarded video (life, 1, rewarded_video); lives refilled by time (life, n, free: GameSaves::OnLivesRefilled); an event chapter solved (hint, 3, free: SavesManager::OnChapterHintsGiven) |
// | LogSpendItem(type, quantity, reason)     | (core) "game_spend_item": as above with the spend reason     | level lost (life, 1, loose_level: SavesManager::OnLifeSpent); hint used (hint, 1, use_hint: game screen) |
// | LogBalance()                             | (core) "balance": "life", "hint" (the saved counts)          | game screen start, after LogLevelStart |
// | LogTutorialStartStep(state)              | (core) "tutorial_start_step": "step_number" (state + 1), "step_name" | a tutorial step starting (board, game screen, main screen) |
// | LogTutorialCompleteStep(state)           | (core) "tutorial_complete_step": the same                    | a tutorial step completed, with the state before it moves on |
// | LogDailyChallenge(iq)                    | (core) "daily_challenge": "new_level"                        | main screen, when the IQ level changed |
// | LogDailyLevelStart(day) / Completed / Failed | (core) "game_start_daily" / "game_complete_daily" / "game_fail_daily": | game screen start; SavesManager::CompleteLevel; |
// |                                          |   "date" ("2027-01-05", the day the level is of)             |   SavesManager::LooseCurrentLevel, for a daily level |
// | LogEventLevelStart(week, chapter, level) / Completed / Failed | (core) "game_start_event" / "game_complete_event" / "game_fail_event": | the same, for a level of the week's event |
// |                                          |   "week" (its Monday, "2027-01-04"), "chapter" (from 1 in the event pool), "sublevel_number" (1 to 5) | |
// | LogGameMadeMistake(row, column)          | (core) "game_maked_mistake": "cell"                          | a wrong letter typed (Playfield) |
// | LogHintUsed(row, column)                 | (core) "hint_used": "cell"                                   | a hint applied to a cell (game screen) |
// | LogGameOpenShop() / LogGameCloseShop()   | (core) "game_open_shop" / "game_close_shop"                  | shop popup shown / hidden |
// | LogPopupShow(name)                       | (core) "offer_show_popup": "popup_name"                      | how-to-play ("how_to_play"), more-lives ("lives_buy_popup"), revive ("fail_level") shown |
// | LogPopupSkip(name)                       | (core) "offer_skip_popup": "popup_name"                      | revive popup's home and restart; close of how-to-play and more-lives |
// | LogPopupAccept(name)                     | (core) "offer_accept_popup": "popup_name"                    | more-lives get button, revive button |
//
// Events reported before Initialize wait and are sent then, their default
// parameters read at that moment. A development build (Engine::BuildInfo)
// reports nothing at all.
class AnalyticsManager : public Singleton<AnalyticsManager> {
public:
    using AnalyticsParameters = Quorvane::Core::Platform::Analytics::AnalyticsParameters;

    static constexpr AnalyticsNetwork kDefaultNetworks = AnalyticsNetwork::QorAnalytics;
    static constexpr bool kDontSendAnalyticsInDebugBuild = true;

    // Listens to what the saves record (levels completed and failed, lives spent and
    // refilled) and reports it as it happens.
    void OnEnable() override;
    // Takes the analytics services from the application's container and sends what waited.
    void Initialize();
    bool initialized() const { return _isInitialized; }
    std::size_t delayedEvents() const { return _delayedEvents.size(); }

    // The one sending path. `value` is carried for the record and never sent.
    void LogEvent(AnalyticsNetwork network, const std::string& eventName, const AnalyticsParameters* parameters = nullptr, float value = 0.0f);
    // The game's default parameters, added to (or replacing those in) `parameters`.
    AnalyticsParameters SetAnalyticsParams(std::optional<AnalyticsParameters> parameters) const;

    void LogVideoAdsWatch(const std::string& type, const std::string& placement, const std::string& result);
    void LogGameCompleteLoad();
    void LogLevelStart(std::int32_t levelNumber, std::int32_t attemptsNumber);
    void LogLevelCompleted(std::int32_t levelNumber, std::int32_t attemptsNumber);
    void LogLevelFailed(std::int32_t levelNumber, std::int32_t attemptsNumber);
    void LogGotItem(ItemType itemType, std::int32_t quantity, ItemGetReason reason);
    void LogSpendItem(ItemType itemType, std::int32_t quantity, ItemSpendReason reason);
    void LogBalance();
    void LogTutorialStartStep(TutorialState state);
    void LogTutorialCompleteStep(TutorialState state);
    void LogDailyChallenge(std::int32_t iq);
    void LogDailyLevelStart(std::int32_t day) { LogDailyLevel(AnalyticsKeys::game_start_daily, day); }
    void LogDailyLevelCompleted(std::int32_t day) { LogDailyLevel(AnalyticsKeys::game_complete_daily, day); }
    void LogDailyLevelFailed(std::int32_t day) { LogDailyLevel(AnalyticsKeys::game_fail_daily, day); }
    void LogEventLevelStart(std::int32_t week, std::int32_t chapter, std::int32_t level)
    {
        LogEventLevel(AnalyticsKeys::game_start_event, week, chapter, level);
    }
    void LogEventLevelCompleted(std::int32_t week, std::int32_t chapter, std::int32_t level)
    {
        LogEventLevel(AnalyticsKeys::game_complete_event, week, chapter, level);
    }
    void LogEventLevelFailed(std::int32_t week, std::int32_t chapter, std::int32_t level)
    {
        LogEventLevel(AnalyticsKeys::game_fail_event, week, chapter, level);
    }
    void LogGameMadeMistake(std::int32_t row, std::int32_t column);
    void LogHintUsed(std::int32_t row, std::int32_t column);
    void LogGameOpenShop();
    void LogGameCloseShop();
    void LogPopupShow(const std::string& popupName);
    void LogPopupSkip(const std::string& popupName);
    void LogPopupAccept(const std::string& popupName);

    // Whether this build reports nothing; a development build's. Tests of that path set it.
    bool IsDevelopmentBuild() const { return _developmentBuild; }
    void SetDevelopmentBuild(bool developmentBuild) { _developmentBuild = developmentBuild; }

private:
    using UAEventsController = CustomPlugins::AdsAndAnalytics::Ads::Scripts::UAEventsController;
    using Milestone = std::function<void(UAEventsController&)>;

    void InitializeQorAnalytics();
    void QorLogEvent(const std::string& eventName, const AnalyticsParameters* parameters);
    // A user-acquisition milestone; it waits like the events until the services are there.
    void SendMilestone(Milestone send);
    void LogItem(const char* eventName, ItemType itemType, std::int32_t quantity, std::string_view reason);
    void LogTutorialStep(const char* eventName, TutorialState state);
    void LogCell(const char* eventName, std::int32_t row, std::int32_t column);
    // `day` and `week` are local day indices; `chapter` and `level` count from 0.
    void LogDailyLevel(const char* eventName, std::int32_t day);
    void LogEventLevel(const char* eventName, std::int32_t week, std::int32_t chapter, std::int32_t level);
    void LogPopup(const char* eventName, const std::string& popupName);
    bool Online() const;
    static void DebugLog(const std::string& message);

    bool _isInitialized = false;
    bool _developmentBuild = kDontSendAnalyticsInDebugBuild && Engine::BuildInfo::kDevelopmentBuild;
    Quorvane::Core::Platform::Interfaces::IAnalytics* _qorAnalytics = nullptr;
    UAEventsController* _uaEventsController = nullptr;
    ::Platform::INetworkReachability* _reachability = nullptr;
    // In the order they were reported.
    std::vector<std::variant<EventInfo, Milestone>> _delayedEvents;
    // The default-parameter filler outlives nothing it points at.
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
