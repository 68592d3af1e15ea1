/*
 * Checks what the game's analytics facade sends: event names, their own parameters, the defaults
 * that follow them and the services that receive them. The fixture starts the services and
 * initializes the save; the tests then alter the save or the reachability and read back what the
 * fake SDKs recorded. Reports made before Initialize wait in the facade, later ones go out at
 * once. Tests of the waiting or dropping therefore take the instance directly, while the others
 * call game(), which initializes it.
 */
#include "AnalyticsTestBase.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GameAnalyticsTest : public AnalyticsTestBase {
protected:
    // The base puts the store and the clock in place first, because the services started next use
    // both. The save is initialized last, ready for the tests to change through saves().
    void SetUp() override
    {
        AnalyticsTestBase::SetUp();
        StartServices();
        SavesManager::Instance()->Initialize();
    }

    GameSaves& saves() { return *SavesManager::gameSaves(); }

    // The first `count` parameters of the last in-house event: its own, ahead of the defaults.
    std::string LastOwn(std::size_t count) const
    {
        // An ordered object keeps the parameters as they were sent, where plain json would sort
        // them by key. With count 1 a hint event reads as hint_used {"cell":"1_5"}, and with count
        // 0 the braces stay empty.
        nlohmann::ordered_json own = nlohmann::ordered_json::object();
        for (const auto& [key, value] : inhouseSdk->events.back().second.items())
            if (own.size() < count)
                own[key] = value;
        // Needs at least one recorded event, which callers make sure of before they ask.
        return inhouseSdk->events.back().first + " " + own.dump();
    }
};

TEST_F(GameAnalyticsTest, EveryReportGoesToTheInhouseAndGameAnalyticsServicesUnderItsName)
{
    // Lives and hints differ, so the balance row would show the two being swapped. In the cell
    // rows the arguments count from zero with the row first, while the text counts from one with
    // the column first: (4, 0) is sent as "1_5" and (0, 2) as "3_1".
    saves().livesCount = 4;
    saves().hintsCount = 7;
    AnalyticsManager& analytics = game();
    const struct {
        std::function<void()> report;
        std::size_t own;
        const char* sent;
    } catalogue[] = {
        {[&] { analytics.LogVideoAdsWatch("rewarded", "hint", "watched"); }, 4,
         R"(video_ads_watch {"ad_type":"rewarded","placement":"hint","result":"watched","connection":true})"},
        {[&] { analytics.LogGotItem(ItemType::hint, 3, ItemGetReason::free); }, 4,
         R"(game_get_item {"item_type":"hint","item_id":"open_char_hint","qty":3,"reason":"free"})"},
        {[&] { analytics.LogGotItem(ItemType::life, 1, ItemGetReason::rewarded_video); }, 4,
         R"(game_get_item {"item_type":"life","item_id":"open_char_hint","qty":1,"reason":"rewarded_video"})"},
        {[&] { analytics.LogSpendItem(ItemType::hint, 1, ItemSpendReason::use_hint); }, 4,
         R"(game_spend_item {"item_type":"hint","item_id":"open_char_hint","qty":1,"reason":"use_hint"})"},
        {[&] { analytics.LogBalance(); }, 2, R"(balance {"life":4,"hint":7})"},
        {[&] { analytics.LogTutorialStartStep(TutorialState::Level1Step1Letter1); }, 2,
         R"(tutorial_start_step {"step_number":1,"step_name":"Level1Step1Letter1"})"},
        {[&] { analytics.LogTutorialCompleteStep(TutorialState::Lockers2); }, 2,
         R"(tutorial_complete_step {"step_number":13,"step_name":"Lockers2"})"},
        {[&] { analytics.LogDailyChallenge(104); }, 1, R"(daily_challenge {"new_level":104})"},
        {[&] { analytics.LogGameMadeMistake(0, 2); }, 1, R"(game_maked_mistake {"cell":"3_1"})"},
        {[&] { analytics.LogHintUsed(4, 0); }, 1, R"(hint_used {"cell":"1_5"})"},
        {[&] { analytics.LogGameOpenShop(); }, 0, "game_open_shop {}"},
        {[&] { analytics.LogGameCloseShop(); }, 0, "game_close_shop {}"},
        {[&] { analytics.LogPopupShow("how_to_play"); }, 1, R"(offer_show_popup {"popup_name":"how_to_play"})"},
        {[&] { analytics.LogPopupSkip("fail_level"); }, 1, R"(offer_skip_popup {"popup_name":"fail_level"})"},
        {[&] { analytics.LogPopupAccept("lives_buy_popup"); }, 1, R"(offer_accept_popup {"popup_name":"lives_buy_popup"})"},
        // The level milestones reach the services as the user-acquisition events.
        {[&] { analytics.LogGameCompleteLoad(); }, 0, "game_complete_load {}"},
        {[&] { analytics.LogLevelStart(5, 2); }, 2, R"(game_start_level {"attempts_count":2,"sublevel_number":0})"},
        {[&] { analytics.LogLevelCompleted(5, 3); }, 2, R"(game_complete_level {"attempts_count":3,"coins_earned":0})"},
        {[&] { analytics.LogLevelFailed(5, 1); }, 2, R"(game_fail_level {"attempts_count":1,"sublevel_number":0})"},
    };
    for (const auto& entry : catalogue) {
        SCOPED_TRACE(entry.sent);
        // Counting before the report shows a report that sends nothing or sends twice; without it
        // LastOwn could read the event of an earlier row.
        const std::size_t before = inhouseSdk->events.size();
        entry.report();
        ASSERT_EQ(inhouseSdk->events.size(), before + 1) << "one event, and only one";
        EXPECT_EQ(LastOwn(entry.own), entry.sent);
        // Every one carries the five defaults after its own.
        const auto& sent = inhouseSdk->events.back().second;
        // LastOwn cuts off after the row's own count, so this size check is what catches an extra
        // parameter that the row does not list. A row with four of its own must have nine in all.
        EXPECT_EQ(sent.size(), entry.own + 5);
        for (const char* name : {"level_number", "level_id", "lives", "is_online_session", "attempt_number"})
            EXPECT_TRUE(sent.contains(name)) << name;
    }
    // Nothing else reached any service: "level_start" and "level_finish" stay on the device.
    EXPECT_EQ(ByteBrewNames(), InhouseNames());
    EXPECT_THAT(appsFlyerSdk->events, IsEmpty());
    EXPECT_THAT(firebaseSdk->events, IsEmpty());
    EXPECT_THAT(facebookSdk->events, IsEmpty());
}

TEST_F(GameAnalyticsTest, TheDefaultsAreReadFromTheSaveAsEachEventGoes)
{
    // Each case changes the save and the network between events without a restart, so values
    // remembered from the first event would fail. Index 4 gives level number 4 with no attempts
    // but 5 with two attempts, and index 0 with one attempt gives 1. An empty last level name is
    // sent as "0.0".
    AnalyticsManager& analytics = game();
    const struct {
        std::int32_t levelIndex;
        std::int32_t attempts;
        const char* lastLevel;
        bool online;
        const char* defaults;
    } cases[] = {
        {4, 0, "", true, R"({"level_number":4,"level_id":"0.0","lives":5,"is_online_session":true,"attempt_number":0})"},
        {4, 2, "4.1", true, R"({"level_number":5,"level_id":"4.1","lives":5,"is_online_session":true,"attempt_number":2})"},
        {0, 1, "", false, R"({"level_number":1,"level_id":"0.0","lives":5,"is_online_session":false,"attempt_number":1})"},
    };
    saves().livesCount = 5;
    for (const auto& c : cases) {
        saves().levelIndex = c.levelIndex;
        saves().attemptsNumber = c.attempts;
        saves().lastLevelName = c.lastLevel;
        reachability->reachability = c.online ? FakeNetworkReachability::Reachability::ReachableViaLocalAreaNetwork
                                              : FakeNetworkReachability::Reachability::NotReachable;
        // This report has no parameters of its own, so the whole event text is the defaults, in
        // their order.
        analytics.LogGameOpenShop();
        EXPECT_EQ(inhouseSdk->events.back().second.dump(), c.defaults);
        // ByteBrew receives its parameters as text, so the boolean must arrive as "True" or
        // "False" with a capital, unlike the JSON true and false of the in-house event.
        EXPECT_THAT(byteBrewSdk->events.back().second, testing::Contains(std::pair<std::string, std::string>{"is_online_session", c.online ? "True" : "False"}));
    }
}

TEST_F(GameAnalyticsTest, EventsReportedBeforeTheStartWaitAndGoWithTheDefaultsOfThatMoment)
{
    // Taken without game(), which would initialize the facade and leave nothing waiting.
    AnalyticsManager& analytics = *AnalyticsManager::Instance();
    saves().livesCount = 5;
    analytics.LogGameMadeMistake(1, 1);
    analytics.LogLevelStart(1, 0);
    analytics.LogGameOpenShop();
    EXPECT_EQ(analytics.delayedEvents(), 4u); // three events, and the milestone behind the level start
    EXPECT_THAT(inhouseSdk->events, IsEmpty());

    // The lives change from 5 to 2 between the reports and the start, so the value 2 found in the
    // sent event shows that defaults are added when an event leaves, not when it is reported.
    saves().livesCount = 2;
    analytics.Initialize();
    EXPECT_EQ(analytics.delayedEvents(), 0u);
    // Four waiting entries give three names: "level_start" is not sent to this service, and its
    // milestone keeps the place between the other two.
    EXPECT_THAT(InhouseNames(), ElementsAre("game_maked_mistake", "game_start_level", "game_open_shop"));
    EXPECT_EQ(inhouseSdk->events[0].second["cell"], "2_2");
    EXPECT_EQ(inhouseSdk->events[0].second["lives"], 2);

    analytics.Initialize(); // once is enough
    analytics.LogGameCloseShop();
    EXPECT_THAT(InhouseNames(), ElementsAre("game_maked_mistake", "game_start_level", "game_open_shop", "game_close_shop"));
}

TEST_F(GameAnalyticsTest, ADevelopmentBuildReportsAndKeepsNothing)
{
    AnalyticsManager& analytics = *AnalyticsManager::Instance();
    // Set before the first report, because the flag must keep events from being queued at all; a
    // queue filled here would be sent by the Initialize below.
    analytics.SetDevelopmentBuild(true);
    analytics.LogGameMadeMistake(0, 0);
    analytics.LogLevelStart(1, 0);
    EXPECT_EQ(analytics.delayedEvents(), 0u);
    analytics.Initialize();
    // The same holds after the start, for plain events and for the level milestones alike.
    analytics.LogVideoAdsWatch("interstitial", "level_end", "not_available");
    analytics.LogLevelFailed(1, 1);
    analytics.LogGameCompleteLoad();
    EXPECT_THAT(inhouseSdk->events, IsEmpty());
    EXPECT_THAT(byteBrewSdk->events, IsEmpty());
}

TEST_F(GameAnalyticsTest, EveryEventSentWithDefaultsGetsTheGamesWhateverItsOrigin)
{
    // The events below go to the ads analytics directly and not through the facade, yet they carry
    // the game's defaults once the facade is initialized.
    game();
    saves().attemptsNumber = 3;
    const AnalyticsParameters parameters{{"placement", "revive_level"}};
    // The last argument asks for the defaults: with true the event gains attempt_number 3, with
    // false it keeps only its own parameters. Reading them at 0 and 1 also means that starting up
    // sends nothing in-house.
    analytics().CustomEvent("ad_rewarded_start", &parameters, AnalyticsType::Default, true);
    analytics().CustomEvent("bi_install", &parameters, AnalyticsType::Default, false);
    EXPECT_EQ(inhouseSdk->events[0].second["attempt_number"], 3);
    EXPECT_FALSE(inhouseSdk->events[1].second.contains("attempt_number"));
}

} // namespace
