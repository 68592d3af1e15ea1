/*
 * Turns what happens in the game into named events with parameters and passes them to the
 * analytics services. The event methods build their parameters on the stack and call LogEvent,
 * while level and load milestones also go through SendMilestone as callbacks. Until Initialize has
 * run, both paths put their work in one shared queue, which Initialize replays in order once the
 * services are resolved. Events for the core service then pass through QorLogEvent, and a filler
 * registered with that service adds the default parameters through SetAnalyticsParams. A
 * development build leaves both paths before anything is queued or sent.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsKeys.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/analytics/ua/UAEventsController.h"
#include "game/puzzle/model/ChallengeCalendar.h"
#include "game/progress/Int32Math.h"
#include "game/progress/SavesManager.h"
#include "game/ui/log/Log.h"
#include "platform/INetworkReachability.h"

using Quorvane::Core::Platform::Analytics::AnalyticsType;

void AnalyticsManager::DebugLog(const std::string& message) { Log::Magenta("[AnalyticsManager] " + message); }

// Connects the saves' signals to the logging methods, so code that changes the saves need not
// report these outcomes itself. The handlers may run before Initialize, because LogEvent and
// SendMilestone queue what comes early.
void AnalyticsManager::OnEnable()
{
    SavesManager::OnLevelCompleted.Subscribe(*this, [this](std::int32_t level, std::int32_t attempts) { LogLevelCompleted(level, attempts); });
    SavesManager::OnLevelFailed.Subscribe(*this, [this](std::int32_t level, std::int32_t attempts) { LogLevelFailed(level, attempts); });
    SavesManager::OnLifeSpent.Subscribe(*this, [this] { LogSpendItem(ItemType::life, 1, ItemSpendReason::loose_level); });
    GameSaves::OnLivesRefilled.Subscribe(*this, [this](std::int32_t lives) { LogGotItem(ItemType::life, lives, ItemGetReason::free); });
    // Any kind other than Daily is reported as an event level. For those, played.day is passed on
    // as the week index, and the chapter index is derived from that same value.
    SavesManager::OnChallengeCompleted.Subscribe(*this, [this](const PlayedLevel& played) {
        if (played.kind == PlayedLevel::Kind::Daily)
            LogDailyLevelCompleted(played.day);
        else
            LogEventLevelCompleted(played.day, SavesManager::ChapterIndex(played.day), played.level);
    });
    SavesManager::OnChallengeFailed.Subscribe(*this, [this](const PlayedLevel& played) {
        if (played.kind == PlayedLevel::Kind::Daily)
            LogDailyLevelFailed(played.day);
        else
            LogEventLevelFailed(played.day, SavesManager::ChapterIndex(played.day), played.level);
    });
    SavesManager::OnChapterHintsGiven.Subscribe(*this, [this](std::int32_t hints) { LogGotItem(ItemType::hint, hints, ItemGetReason::free); });
}

void AnalyticsManager::Initialize()
{
    // A second call must stop here, otherwise the parameter filler would be registered twice with
    // the service.
    if (_isInitialized)
        return;
    DebugLog("Initialize");
    // Set before the replay below: LogEvent and SendMilestone test this flag, and while it is
    // false they would put each replayed entry back in the queue.
    _isInitialized = true;
    // The service pointers have to be filled before the replay, since the sending methods drop an
    // event whose service is null.
    InitializeQorAnalytics();
    std::vector<std::variant<EventInfo, Milestone>> delayed;
    // Swapping empties the member and leaves the loop a local vector, so a call that reached the
    // queue during the replay could not invalidate the iteration.
    delayed.swap(_delayedEvents);
    for (const auto& entry : delayed) {
        // Events and milestones share one queue, so their relative order survives the wait. An
        // event without parameters is replayed with a null pointer, just as it was first reported.
        if (const EventInfo* event = std::get_if<EventInfo>(&entry))
            LogEvent(event->network, event->eventName, event->parameters ? &*event->parameters : nullptr, event->value);
        else
            SendMilestone(std::get<Milestone>(entry));
    }
}

void AnalyticsManager::InitializeQorAnalytics()
{
    Engine::DiContainer* container = Engine::DiContainer::Application();
    if (!container) {
        Engine::Logger::Error("[AnalyticsManager] No application services; the game's events go nowhere");
        // The service pointers stay null, yet the manager still counts as initialized. Later
        // events are therefore dropped in QorLogEvent and SendMilestone instead of piling up in
        // the queue.
        return;
    }
    _qorAnalytics = container->Resolve<Quorvane::Core::Platform::Interfaces::IAnalytics>();
    _uaEventsController = container->Resolve<UAEventsController>();
    // Reachability is optional: when it stays null, Online answers false.
    _reachability = container->TryResolve<::Platform::INetworkReachability>();
    if (_qorAnalytics)
        _qorAnalytics->ParametersFiller().push_back([this, alive = std::weak_ptr<char>(_alive)](std::optional<AnalyticsParameters> parameters) {
            // The service keeps this callback and may call it after the manager is gone. The weak
            // pointer expires together with the member _alive, so the check comes before any use
            // of this; the parameters then pass through without the game's defaults.
            if (alive.expired())
                return parameters ? std::move(*parameters) : AnalyticsParameters();
            return SetAnalyticsParams(std::move(parameters));
        });
}

// Drops, queues or sends, in that order of checks. The parameters pointer needs to be valid only
// during the call and may be null.
void AnalyticsManager::LogEvent(AnalyticsNetwork network, const std::string& eventName, const AnalyticsParameters* parameters, float value)
{
    // Tested before the queue, so a development build does not collect events that would wait for
    // Initialize.
    if (IsDevelopmentBuild())
        return;
    if (!_isInitialized) {
        DebugLog("Event delayed: " + eventName);
        // The parameters are copied because callers pass the address of a local that is gone by
        // the time of the replay. A null pointer becomes an empty optional.
        _delayedEvents.emplace_back(EventInfo{network, eventName, parameters ? std::optional(*parameters) : std::nullopt, value});
        return;
    }
    DebugLog("LogEvent: " + eventName);
    // A bit test: Undefined is 0 and shares no bit with QorAnalytics (128), so events logged with
    // Undefined end at the trace line above.
    if (HasNetwork(network, AnalyticsNetwork::QorAnalytics))
        QorLogEvent(eventName, parameters);
}

void AnalyticsManager::QorLogEvent(const std::string& eventName, const AnalyticsParameters* parameters)
{
    DebugLog("Qor LogEvent: " + eventName);
    // The services go before the game's own objects at the end of a run.
    if (_qorAnalytics && Engine::DiContainer::Application())
        _qorAnalytics->CustomEvent(eventName, parameters, AnalyticsType::Default, true);
}

// Takes the callback by value so that it can be moved into the queue. It receives the controller
// only when it runs, which lets callers build it before the controller has been resolved.
void AnalyticsManager::SendMilestone(Milestone send)
{
    if (IsDevelopmentBuild())
        return;
    // Once initialized, a milestone without a controller or without an application container is
    // dropped, not queued again.
    if (!_isInitialized)
        _delayedEvents.emplace_back(std::move(send));
    else if (_uaEventsController && Engine::DiContainer::Application())
        send(*_uaEventsController);
}

bool AnalyticsManager::Online() const
{
    return _reachability && _reachability->InternetReachability() != ::Platform::INetworkReachability::Reachability::NotReachable;
}

// Works on its own copy and returns it, leaving the saves untouched. Without parameters it starts
// from an empty set, so even a bare event carries the defaults.
AnalyticsManager::AnalyticsParameters AnalyticsManager::SetAnalyticsParams(std::optional<AnalyticsParameters> parameters) const
{
    AnalyticsParameters filled = parameters ? std::move(*parameters) : AnalyticsParameters();
    // Before the saves are up the values read as a fresh save's.
    const GameSaves* saves = SavesManager::gameSaves();
    // A named local, so the reference chosen on the next line stays valid until the function
    // returns.
    const GameSaves fresh;
    const GameSaves& gs = saves ? *saves : fresh;
    // With levelIndex 4, no attempts give level_number 4, and one or more attempts give 5.
    const std::int32_t attempted = gs.attemptsNumber != 0 ? 1 : 0;
    // The sum is made in 64 bits so that adding 1 to the largest 32-bit index does not overflow a
    // signed integer; only the result is narrowed.
    filled.Set("level_number", static_cast<std::int32_t>(std::int64_t(gs.levelIndex) + attempted));
    filled.Set("level_id", gs.lastLevelName.empty() ? std::string("0.0") : gs.lastLevelName);
    filled.Set("lives", gs.livesCount);
    filled.Set("is_online_session", Online());
    filled.Set("attempt_number", gs.attemptsNumber);
    return filled;
}

void AnalyticsManager::LogVideoAdsWatch(const std::string& type, const std::string& placement, const std::string& result)
{
    // LogEvent makes the same check; leaving here also skips the trace line and the network query.
    if (IsDevelopmentBuild())
        return;
    DebugLog("LogVideoAdsWatch type: " + type + ", placement: " + placement + ", result: " + result);
    // The connection is read now, so a queued event keeps the state at the moment the ad was
    // reported, whereas is_online_session is read when the event is sent.
    const AnalyticsParameters parameters{{AnalyticsKeys::key_ad_type, type},
                                         {AnalyticsKeys::key_placement, placement},
                                         {AnalyticsKeys::key_result, result},
                                         {AnalyticsKeys::key_connection, Online()}};
    LogEvent(kDefaultNetworks, AnalyticsKeys::video_ads_watch, &parameters);
}

void AnalyticsManager::LogGameCompleteLoad()
{
    SendMilestone([](UAEventsController& ua) { ua.GameCompleteLoad(); });
    LogEvent(AnalyticsNetwork::Undefined, "game_complete_load");
}

void AnalyticsManager::LogLevelStart(std::int32_t levelNumber, std::int32_t attemptsNumber)
{
    // The callback captures the attempts by value because it may run long after this call. The
    // level number goes only into the traced event below.
    SendMilestone([attemptsNumber](UAEventsController& ua) { ua.GameStartLevel(attemptsNumber, 0); });
    const AnalyticsParameters parameters{{AnalyticsKeys::key_level_number, levelNumber}};
    LogEvent(AnalyticsNetwork::Undefined, AnalyticsKeys::level_start, &parameters);
}

void AnalyticsManager::LogLevelCompleted(std::int32_t levelNumber, std::int32_t attemptsNumber)
{
    // The arguments are in the opposite order to the start and fail milestones: the constant 0
    // comes first here and the attempts second.
    SendMilestone([attemptsNumber](UAEventsController& ua) { ua.GameCompleteLevel(0, attemptsNumber); });
    const AnalyticsParameters parameters{{AnalyticsKeys::key_level_number, levelNumber}, {AnalyticsKeys::key_result, AnalyticsKeys::value_success}};
    LogEvent(AnalyticsNetwork::Undefined, AnalyticsKeys::level_finish, &parameters);
}

void AnalyticsManager::LogLevelFailed(std::int32_t levelNumber, std::int32_t attemptsNumber)
{
    SendMilestone([attemptsNumber](UAEventsController& ua) { ua.GameFailLevel(attemptsNumber, 0); });
    const AnalyticsParameters parameters{{AnalyticsKeys::key_level_number, levelNumber}, {AnalyticsKeys::key_result, AnalyticsKeys::value_failed}};
    LogEvent(AnalyticsNetwork::Undefined, AnalyticsKeys::level_finish, &parameters);
}

// Shared by gains and spendings. The item_id is the same constant for lives and hints, so
// item_type is what tells them apart.
void AnalyticsManager::LogItem(const char* eventName, ItemType itemType, std::int32_t quantity, std::string_view reason)
{
    const AnalyticsParameters parameters{{AnalyticsKeys::item_type, ItemTypeName(itemType)},
                                         {AnalyticsKeys::item_id, AnalyticsKeys::open_char_hint},
                                         {AnalyticsKeys::item_quantity, quantity},
                                         {AnalyticsKeys::reason, reason}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogGotItem(ItemType itemType, std::int32_t quantity, ItemGetReason reason)
{
    LogItem(AnalyticsKeys::game_get_item, itemType, quantity, ItemGetReasonName(reason));
}

void AnalyticsManager::LogSpendItem(ItemType itemType, std::int32_t quantity, ItemSpendReason reason)
{
    LogItem(AnalyticsKeys::game_spend_item, itemType, quantity, ItemSpendReasonName(reason));
}

void AnalyticsManager::LogBalance()
{
    // Without a save record both counts are reported as 0.
    const GameSaves* gs = SavesManager::gameSaves();
    const AnalyticsParameters parameters{{std::string(ItemTypeName(ItemType::life)), gs ? gs->livesCount : 0},
                                         {std::string(ItemTypeName(ItemType::hint)), gs ? gs->hintsCount : 0}};
    LogEvent(kDefaultNetworks, AnalyticsKeys::balance, &parameters);
}

void AnalyticsManager::LogTutorialStep(const char* eventName, TutorialState state)
{
    // Steps are reported from 1, so the state with value 0 becomes step 1. The number follows the
    // enum's values, and reordering them would change what is reported.
    const AnalyticsParameters parameters{{AnalyticsKeys::tutorial_step_number, static_cast<std::int32_t>(state) + 1},
                                         {AnalyticsKeys::tutorial_step_name, TutorialStateName(state)}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogTutorialStartStep(TutorialState state) { LogTutorialStep(AnalyticsKeys::tutorial_start_step, state); }

void AnalyticsManager::LogTutorialCompleteStep(TutorialState state) { LogTutorialStep(AnalyticsKeys::tutorial_complete_step, state); }

void AnalyticsManager::LogDailyChallenge(std::int32_t iq)
{
    const AnalyticsParameters parameters{{AnalyticsKeys::new_level_daily_challenge, iq}};
    LogEvent(kDefaultNetworks, AnalyticsKeys::daily_challenge, &parameters);
}

void AnalyticsManager::LogDailyLevel(const char* eventName, std::int32_t day)
{
    // The day index is turned into date text here, so callers keep passing plain indices.
    const AnalyticsParameters parameters{{AnalyticsKeys::key_date, ChallengeCalendar::IsoDate(day)}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogEventLevel(const char* eventName, std::int32_t week, std::int32_t chapter, std::int32_t level)
{
    // The week index is reported as a date too. Chapter and level arrive counted from 0: chapter
    // 0, level 4 is reported as chapter 1, sublevel 5.
    const AnalyticsParameters parameters{{AnalyticsKeys::key_week, ChallengeCalendar::IsoDate(week)},
                                         {AnalyticsKeys::key_chapter, Int32Math::Add(chapter, 1)},
                                         {AnalyticsKeys::key_sublevel_number, Int32Math::Add(level, 1)}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogCell(const char* eventName, std::int32_t row, std::int32_t column)
{
    // The column comes first in the text although the row is the first argument: row 2, column 0
    // gives "1_3". Widening to 64 bits keeps the added 1 from overflowing.
    const AnalyticsParameters parameters{{AnalyticsKeys::cell, std::to_string(std::int64_t(column) + 1) + "_" + std::to_string(std::int64_t(row) + 1)}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogGameMadeMistake(std::int32_t row, std::int32_t column) { LogCell(AnalyticsKeys::game_maked_mistake, row, column); }

void AnalyticsManager::LogHintUsed(std::int32_t row, std::int32_t column) { LogCell(AnalyticsKeys::hint_used, row, column); }

void AnalyticsManager::LogGameOpenShop() { LogEvent(kDefaultNetworks, AnalyticsKeys::game_open_shop); }

void AnalyticsManager::LogGameCloseShop() { LogEvent(kDefaultNetworks, AnalyticsKeys::game_close_shop); }

void AnalyticsManager::LogPopup(const char* eventName, const std::string& popupName)
{
    const AnalyticsParameters parameters{{AnalyticsKeys::popup_name, popupName}};
    LogEvent(kDefaultNetworks, eventName, &parameters);
}

void AnalyticsManager::LogPopupShow(const std::string& popupName) { LogPopup(AnalyticsKeys::offer_show_popup, popupName); }

void AnalyticsManager::LogPopupSkip(const std::string& popupName) { LogPopup(AnalyticsKeys::offer_skip_popup, popupName); }

void AnalyticsManager::LogPopupAccept(const std::string& popupName) { LogPopup(AnalyticsKeys::offer_accept_popup, popupName); }
