/*
 * Launches the services against recording SDKs, drives the loading to its end over simulated
 * frames, and checks which UA events go out and what the analytics record keeps. A test moves time
 * by adding seconds to `clock.utc`, acts through `uaEvents()` or the application's pause state,
 * then reads the lists of sent events and `model().Data`. A launch can itself send events, so most
 * tests clear the in-house list after it and before the calls they measure. Launching again with a
 * new runtime shows what is carried over from one run to the next.
 */
#include "AnalyticsTestBase.h"

#include "engine/Logger.h"
#include "game/analytics/core/FirebaseIdKeys.h"
#include "game/analytics/ua/UAEventsConfig.h"
#include "game/core/CoreLoader.h"

#include <gmock/gmock.h>

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class UAEventsTest : public AnalyticsTestBase {
protected:
    // Starts the services and runs the loading to its end.
    void Launch(bool relaunch = false)
    {
        // A relaunch replaces the runtime before anything else, because the time-out below belongs
        // to the run and the services must start inside the new one.
        if (relaunch)
            NewRuntime();
        // Without Firebase the first loading step waits out this time-out (a setting of this run).
        CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig::Instance().m_waitRemotesTimeout = 0.5f;
        StartServices();
        // Frames advance in steps of 0.1 s until the loader reports its end. A failed ASSERT
        // leaves only this helper; the calling test goes on.
        ASSERT_TRUE(frames->Until([this] {
            frames->Advance(0.1);
            return container().Resolve<Modules::Core::Loading::Scripts::CoreLoader>()->loadingCompleted();
        }));
    }

    std::vector<std::string> AppsFlyerNames() const { return NamesOf(appsFlyerSdk->events); }
};

TEST_F(UAEventsTest, TheFirstRunSendsTheInstallOnceWithTheIdsTheFirebaseStepStored)
{
    // Stored before the launch because the install event is built while the launch runs. No app
    // instance id is stored, and the event then carries that member as an empty string instead of
    // dropping it.
    Engine::PlayerPrefs::SetString(FirebaseIdKeys::kDeviceToken, "device-token");
    Launch();
    ASSERT_THAT(InhouseNames(), ElementsAre("bi_install"));
    // Comparing the dumped text fixes the order of the members as well as their values: the token
    // stands before the instance id, which sorting by name would reverse.
    EXPECT_EQ(inhouseSdk->events[0].second.dump(),
              R"({"appsflyer_device_id":"1700000000000-1234567890123456789","firebase_device_token":"device-token","firebase_app_instance_id":""})");
    EXPECT_THAT(ByteBrewNames(), ElementsAre("bi_install"));
    // The install goes to the in-house service and ByteBrew, but not to AppsFlyer.
    EXPECT_THAT(appsFlyerSdk->events, IsEmpty());
    EXPECT_EQ(model().Data.m_sessionsCount, 1);
    EXPECT_EQ(model().Data.m_firstLaunch, Ads::Data::RoundTripDateTime::Utc(1'700'000'000));

    // One hour later: the session start moves to 1'700'000'000 + 3600 = 1'700'003'600, while the
    // first launch keeps its old value.
    clock.utc += 3600;
    inhouseSdk->events.clear();
    Launch(true);
    EXPECT_THAT(InhouseNames(), Not(Contains("bi_install")));
    EXPECT_EQ(model().Data.m_sessionsCount, 2);
    EXPECT_EQ(model().Data.m_firstLaunch, Ads::Data::RoundTripDateTime::Utc(1'700'000'000)) << "the install moment stays";
    EXPECT_EQ(model().Data.m_sessionStartTime.UnixSeconds(), 1'700'003'600);
}

// A record that was stored was made by a run that reported the install.
TEST_F(UAEventsTest, AnUnreadableRecordNeverReportsTheInstallAgain)
{
    // The expected values follow one rule: a member that can be read is kept, and one that cannot
    // gets a substitute. An unreadable count stands for one earlier session, so this launch makes
    // 2, while a readable 4 makes 5. An unreadable date becomes the moment of this launch.
    struct Case {
        const char* name;
        std::string stored;
        std::int32_t sessions; // after this launch
        std::int64_t firstLaunch;
    };
    const std::int64_t installed = 1'700'000'000;
    const std::int64_t later = installed + 3600;
    // The date used in two of the cases, 2023-11-14T22:13:20Z, is 1'700'000'000 in Unix seconds,
    // so it equals `installed` and shows that a bad count does not cost the good date.
    for (const Case& c : {Case{"not JSON", "{\"m_sessionsCount\": 3", 2, later},
                          Case{"not an object", "[]", 2, later},
                          Case{"nested too deep", std::string(200, '[') + std::string(200, ']'), 2, later},
                          Case{"a bad date", R"({"m_firstLaunch": "yesterday", "m_sessionsCount": 4})", 5, later},
                          Case{"a bad count", R"({"m_firstLaunch": "2023-11-14T22:13:20.0000000Z", "m_sessionsCount": "four"})", 2, installed},
                          Case{"a count beyond int32", R"({"m_firstLaunch": "2023-11-14T22:13:20.0000000Z", "m_sessionsCount": 1e300})", 2, installed},
                          Case{"members missing", R"({"m_rewardVideoWatchCount": 2})", 2, later}}) {
        SCOPED_TRACE(c.name);
        clock.utc = installed;
        // An ordinary first run, so that the install has been reported before its record is
        // overwritten with the case's text.
        Launch(true);
        clock.utc = later;
        Engine::PlayerPrefs::SetString("AnalyticsData", c.stored);
        inhouseSdk->events.clear();
        // Created after the first launch, so that the errors checked below come from reading the
        // damaged record.
        LogCapture log;
        Launch(true);
        EXPECT_THAT(InhouseNames(), Not(Contains("bi_install")));
        EXPECT_EQ(model().Data.m_sessionsCount, c.sessions);
        EXPECT_EQ(model().Data.m_firstLaunch, Ads::Data::RoundTripDateTime::Utc(c.firstLaunch)) << "never 0001-01-01";
        EXPECT_THAT(log.Errors(), Contains(testing::HasSubstr("AnalyticsData")));
        // Empties the preferences so that the next case begins with a first run again.
        Engine::PlayerPrefs::DeleteAll();
    }
}

TEST_F(UAEventsTest, RewardedVideosReportTheirMilestonesOnceEach)
{
    Launch();
    inhouseSdk->events.clear();
    std::vector<std::size_t> sentAfter;
    // Runs one video past the second milestone to show that nothing follows it. The number of
    // events after video n is kept at index n - 1.
    for (int video = 1; video <= 11; ++video) {
        uaEvents().OnRewardedVideoAdRewarded();
        sentAfter.push_back(inhouseSdk->events.size());
    }
    EXPECT_THAT(InhouseNames(), ElementsAre("ad_impression_rewarded_5", "ad_impression_rewarded_10"));
    EXPECT_EQ(sentAfter[3], 0u);
    EXPECT_EQ(sentAfter[4], 1u); // the fifth
    EXPECT_EQ(sentAfter[9], 2u); // the tenth
    EXPECT_EQ(sentAfter[10], 2u);
    EXPECT_THAT(AppsFlyerNames(), ElementsAre("ad_impression_rewarded_5", "ad_impression_rewarded_10")); // to every service
    EXPECT_TRUE(inhouseSdk->events[0].second.empty()); // without the defaults
    EXPECT_EQ(model().Data.m_rewardVideoWatchCount, 11);

    // Counted across launches.
    Launch(true);
    inhouseSdk->events.clear();
    // Eleven videos were counted before the relaunch, so this is the twelfth. Had the count
    // restarted at zero, the record would hold 1.
    uaEvents().OnRewardedVideoAdRewarded();
    EXPECT_THAT(inhouseSdk->events, IsEmpty());
    EXPECT_EQ(model().Data.m_rewardVideoWatchCount, 12);
}

TEST_F(UAEventsTest, LevelMilestonesWithinTheFirstWeekAndMarkedButNotSentAfterIt)
{
    Launch();
    inhouseSdk->events.clear();
    // 167 * 3600 + 3599 = 604'799 seconds, one short of the seven days (604'800) at which the
    // weekly milestone ends.
    clock.utc += 167 * 3600 + 3599; // still hour 167
    // Finishing level 20 also sends the lower milestones 10 and 14 that were not reported before.
    // The `_d7` event comes for level 20 alone, after the plain ones.
    uaEvents().LevelFinished(20);
    EXPECT_THAT(InhouseNames(), ElementsAre("level_10_finished", "level_14_finished", "level_20_finished", "level_completed_20_d7"));
    EXPECT_THAT(AppsFlyerNames(), ElementsAre("level_10_finished", "level_14_finished", "level_20_finished", "level_completed_20_d7"));
    // The same level again adds nothing, since its milestones are already marked in the record.
    uaEvents().LevelFinished(20);
    EXPECT_EQ(inhouseSdk->events.size(), 4u);

    clock.utc += 1; // hour 168
    // The plain event for level 30 has no time limit and still goes out. The `_d7` mark moves to
    // 30 without an event.
    uaEvents().LevelFinished(30);
    EXPECT_THAT(InhouseNames(), ElementsAre("level_10_finished", "level_14_finished", "level_20_finished", "level_completed_20_d7",
                                            "level_30_finished"));
    EXPECT_EQ(model().Data.m_loggedSet_level_completed_N_d7, 30);
}

TEST_F(UAEventsTest, TimeSpentCountsEachForegroundStretch)
{
    Launch();
    game();
    inhouseSdk->events.clear();
    // The stretches are 40 s in front, 90 s paused and 25 s in front. Each pause reports the
    // stretch it ends, so the 90 s appear in neither event.
    clock.utc += 40;
    runtime->application().SetPause(true);
    clock.utc += 90;
    runtime->application().SetPause(false);
    clock.utc += 25;
    runtime->application().SetPause(true);
    ASSERT_THAT(InhouseNames(), ElementsAre("game_time_spent", "game_time_spent"));
    EXPECT_EQ(inhouseSdk->events[0].second["seconds_count"], 40);
    EXPECT_EQ(inhouseSdk->events[1].second["seconds_count"], 25);
    EXPECT_TRUE(inhouseSdk->events[1].second.contains("level_number")); // with the game's defaults
    // The start time is set anew on resuming: 40 + 90 = 130 seconds after the launch. The second
    // pause leaves it there.
    EXPECT_EQ(model().Data.m_gameStartTime.UnixSeconds(), 1'700'000'130);
}

TEST_F(UAEventsTest, OfferPopupsCarryTheirName)
{
    Launch();
    inhouseSdk->events.clear();
    // Each call sends one event at once, in call order; the name passed in travels as the member
    // `popup_name`.
    uaEvents().OfferShowPopup("fail_level");
    uaEvents().OfferSkipPopup("fail_level");
    uaEvents().OfferAcceptPopup("lives_buy_popup");
    EXPECT_THAT(InhouseNames(), ElementsAre("offer_show_popup", "offer_skip_popup", "offer_accept_popup"));
    EXPECT_EQ(inhouseSdk->events[2].second["popup_name"], "lives_buy_popup");
}

} // namespace
