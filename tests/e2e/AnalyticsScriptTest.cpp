// The game's analytics end to end: the real binary, headless, sending its
// in-house events to the real glyphica-collector on loopback.

#include "game/wiring/ProjectContext.h"
#include "support/CollectorProcess.h"
#include "support/DriverProcess.h"
#include "support/DrivenGame.h"
#include "support/LiveDriverProcess.h"
#include "support/JsonLinesFile.h"
#include "support/QueuedEvents.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Json = nlohmann::json;
using Quorvane::Core::Installers::ProjectContext;

// Level 1 is H E L L O / W O R L D. The loading waits 10 s for the remote
// values that never come, then sends the install; E in the first cell is a
// mistake; a pause reports the time spent and sends what waits; quitting
// pauses the game too, as a phone does before it ends an application.
constexpr const char* kPlay = "wait 11\ntype E\ntype HELLOOR\npause\nresume\n";
const std::vector<std::string> kPlayedTypes = {"session_start", "bi_install", "game_maked_mistake", "game_time_spent", "game_time_spent",
                                               "session_end"};

class AnalyticsScript : public testing::Test {
protected:
    static void SetUpTestSuite() { s_certificate = std::make_unique<TestCertificate>(); }
    static void TearDownTestSuite() { s_certificate.reset(); }

    std::vector<std::string> Endpoint(const std::string& url) const
    {
        return {"--board", "1", "--analytics-endpoint", url, "--analytics-ca", s_certificate->certificateFile()};
    }
    // The whole game, not just a board.
    std::vector<std::string> GameEndpoint(const std::string& url) const
    {
        return {"--analytics-endpoint", url, "--analytics-ca", s_certificate->certificateFile()};
    }

    static inline std::unique_ptr<TestCertificate> s_certificate;
    TempFolder data;
};

TEST_F(AnalyticsScript, PlayingTheBoardSendsItsEventsInOrderWithTheirParameters)
{
    CollectorProcess collector(*s_certificate);
    const DriverRun run = RunDriver(data.path(), std::string(kPlay) + "quit\n", Endpoint(collector.Url()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(collector.WaitForEvents(kPlayedTypes.size()));
    EXPECT_EQ(collector.EventTypes(), kPlayedTypes);
    EXPECT_THAT(collector.Duplicates(), IsEmpty());

    const std::vector<Json> events = collector.Events();
    const Json& install = events[1]["event_properties"];
    EXPECT_THAT(install["appsflyer_device_id"].get<std::string>(), testing::MatchesRegex("[0-9]+-[0-9]{19}"));
    EXPECT_EQ(install["firebase_device_token"], "");
    EXPECT_EQ(install["firebase_app_instance_id"], "");
    EXPECT_EQ(install.size(), 3u) << "the install goes without the defaults";
    const Json& mistake = events[2]["event_properties"];
    EXPECT_EQ(mistake["cell"], "1_1");
    EXPECT_EQ(mistake["level_number"], 0);
    EXPECT_EQ(mistake["level_id"], "0.0");
    EXPECT_EQ(mistake["lives"], 5);
    EXPECT_EQ(mistake["attempt_number"], 0);
    EXPECT_TRUE(mistake["is_online_session"].is_boolean());
    EXPECT_TRUE(events[3]["event_properties"]["seconds_count"].is_number_integer());
    std::set<std::string> ids;
    for (const Json& event : events) {
        ids.insert(event["insert_id"].get<std::string>());
        EXPECT_EQ(event["session_id"], events[0]["session_id"]);
    }
    EXPECT_EQ(ids.size(), events.size());

    // The game-analytics service got the same game events, written down in the data folder.
    std::vector<std::string> byteBrew;
    for (const Json& line : JsonLinesOf(data / ProjectContext::kByteBrewLogFile))
        if (line.contains("event"))
            byteBrew.push_back(line["event"]);
    EXPECT_THAT(byteBrew, ElementsAre("bi_install", "game_maked_mistake", "game_time_spent", "game_time_spent"));
    EXPECT_EQ(JsonLinesOf(data / ProjectContext::kByteBrewLogFile)[2]["parameters"]["cell"], "1_1");
    // Firebase is not up without its remote-configuration server: nothing of it is written.
    EXPECT_FALSE(std::filesystem::exists(data / ProjectContext::kFirebaseLogFile));
}

// The in-house sessions follow the device's clock: ten minutes away by the driver's
// clock end one session and start the next, however quickly the lines arrive.
TEST_F(AnalyticsScript, AReturnAfterTenMinutesAwayStartsANewSession)
{
    CollectorProcess collector(*s_certificate);
    const DriverRun run = RunDriver(data.path(), "wait 11\npause\nclock +600\nresume\nwait 1\nquit\n", Endpoint(collector.Url()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> expected = {"session_start", "bi_install", "game_time_spent", "session_end",
                                               "session_start", "game_time_spent", "session_end"};
    ASSERT_TRUE(collector.WaitForEvents(expected.size()));
    EXPECT_EQ(collector.EventTypes(), expected);
    const std::vector<Json> events = collector.Events();
    const std::int64_t first = events[0]["session_id"], second = events[4]["session_id"];
    EXPECT_EQ(events[3]["session_id"], first);
    EXPECT_GE(second - first, 600 * 1000) << "the new session starts by the device's clock";
    EXPECT_EQ(events[6]["session_id"], second);
}

TEST_F(AnalyticsScript, WithTheCollectorDownEverythingIsKeptAndLaterDeliveredOnce)
{
    std::string down;
    {
        CollectorProcess gone(*s_certificate);
        down = gone.Url();
    }
    const DriverRun offline = RunDriver(data.path(), std::string(kPlay) + "dump\nquit\n", Endpoint(down));
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    const auto dumps = offline.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["analytics"]["inhouseQueue"], 4);
    EXPECT_THAT(dumps[0]["analytics"]["backends"]["inhouse"]["last"][0]["name"], "bi_install");

    CollectorProcess collector(*s_certificate);
    const DriverRun later = RunDriver(data.path(), "wait 1\nquit\n", Endpoint(collector.Url()));
    ASSERT_EQ(later.exitCode, 0) << later.err;
    std::vector<std::string> expected = kPlayedTypes;
    expected.insert(expected.end(), {"session_start", "session_end"});
    ASSERT_TRUE(collector.WaitForEvents(expected.size()));
    EXPECT_EQ(collector.EventTypes(), expected);
    EXPECT_THAT(collector.Duplicates(), IsEmpty());
}

TEST_F(AnalyticsScript, KilledWhileSendingLosesNothingAndTheResendIsCountedAsDuplicates)
{
    // The first batch is taken, then its answer held back until the game is gone.
    CollectorProcess collector(*s_certificate, {"--delay", "60", "--delay-count", "1"});
    {
        LiveDriverProcess game(data.path(), Endpoint(collector.Url()));
        ASSERT_TRUE(game.Send(kPlay));
        ASSERT_TRUE(collector.WaitForEvents(4)); // the batch the pause sent
        ASSERT_TRUE(game.Kill()) << "still sending when killed";
    }
    const std::vector<std::string> sent = collector.EventTypes();
    EXPECT_EQ(sent, std::vector<std::string>(kPlayedTypes.begin(), kPlayedTypes.begin() + 4));

    const DriverRun next = RunDriver(data.path(), "wait 1\nquit\n", Endpoint(collector.Url()));
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ASSERT_TRUE(collector.WaitForEvents(sent.size() + 2));
    // Every event once, the killed run's after its resend too; the resent batch shows as duplicates.
    EXPECT_THAT(collector.EventTypes(), ElementsAre("session_start", "bi_install", "game_maked_mistake", "game_time_spent", "session_start", "session_end"));
    std::set<std::string> firstIds;
    for (const Json& event : collector.Events())
        firstIds.insert(event["insert_id"].get<std::string>());
    const std::vector<std::string> duplicates = collector.Duplicates();
    EXPECT_EQ(duplicates.size(), sent.size());
    for (const std::string& id : duplicates)
        EXPECT_TRUE(firstIds.count(id)) << id;
}

// Each run makes a mistake, has the game write its save after the event, and is killed
// the moment its dump arrives: the event reported before the dump is in the queue every time.
TEST_F(AnalyticsScript, AnEventLoggedBeforeAKillIsInTheQueue)
{
    constexpr int kRuns = 20;
    for (int run = 0; run < kRuns; ++run) {
        DriverSession game(data.path(), {"--board", "1"});
        ASSERT_TRUE(game.started());
        game.Send("wait 0.5\ntype E\nfocus lost\ndump\n");
        const auto dump = game.ReadDump();
        ASSERT_TRUE(dump) << game.Finish() << game.err();
        game.Signal(SIGKILL);
        ASSERT_EQ(game.Finish(), -SIGKILL);
        ASSERT_EQ((*dump)["analytics"]["backends"]["inhouse"]["last"].back()["name"], "game_maked_mistake") << "logged in run " << run;
    }
    const std::vector<std::string> queued = QueuedEventTypes(data / ProjectContext::kInhouseQueueFile);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "game_maked_mistake"), kRuns);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "session_start"), kRuns);
}

// A new player's first three levels: level 1 with its lesson, level 2 solved
// with a mistake and a hint after the mistakes lesson, level 3 lost at the
// third mistake. Returns the game's exit status.
int PlayFirstThreeLevels(const std::filesystem::path& data, const std::vector<std::string>& extra)
{
    using namespace DrivenGame;
    Game game(data, extra);
    PlayGuidedFirstLevel(game);
    json dump = game.Do("wait 3\ntap BtnNext\nwait 1\ntap Play\nwait 1\ntap LessonMistakes\nwait 0.5");
    EXPECT_EQ(dump["gameScreen"]["level"], 2);
    dump = game.Do("type " + WrongLetter(dump));
    const int active = dump["board"]["activeCell"];
    const int width = dump["board"]["size"]["width"];
    dump = game.Do("tap BtnUseHint\nwait 0.5\ntap Target " + std::to_string(active / width) + "," + std::to_string(active % width) + "\nwait 0.5");
    EXPECT_EQ(dump["gameScreen"]["hints"], 2) << "one hint spent";
    SolveLevel(game, dump);
    dump = game.Do("wait 3\ntap BtnNext\nwait 1\ntap Play\nwait 1");
    EXPECT_EQ(dump["gameScreen"]["level"], 3);
    for (int mistakes = 0; mistakes < 3; ++mistakes)
        dump = game.Do("type " + WrongLetter(dump));
    dump = game.Do("wait 0.5\ntap BtnHome\nwait 1");
    EXPECT_EQ(dump["screen"], "Main");
    EXPECT_EQ(dump["header"]["lives"], "4") << "level 3 given up for a life";
    return game.Quit();
}

// What the collector got, as "name" or "name param=value ..." with the parameters that tell the events apart.
std::vector<std::string> Described(const std::vector<Json>& events)
{
    std::vector<std::string> lines;
    for (const Json& event : events) {
        std::string line = event["event_type"];
        const Json& p = event["event_properties"];
        for (const char* key : {"step_number", "step_name", "cell", "item_type", "qty", "reason", "popup_name", "life", "hint", "attempts_count",
                                "ad_format"})
            if (p.contains(key))
                line += std::string(" ") + key + "=" + (p[key].is_string() ? p[key].get<std::string>() : p[key].dump());
        if (p.contains("level_number") && line.rfind("bi_install", 0) != 0)
            line += " level=" + p["level_number"].dump();
        lines.push_back(line);
    }
    return lines;
}

// In the order they happen: the tutorial's steps as each starts and ends (the install goes
// once the remote values have been waited for), the level milestones, the mistakes, the hint
// and its cost, the banner's first impression, the revive offer turned down and the life it cost.
const std::vector<std::string> kFirstThreeLevels = {
    "session_start",
    "game_complete_load level=0",
    "game_start_level attempts_count=1 level=1",
    "balance life=5 hint=3 level=1",
    "tutorial_start_step step_number=1 step_name=Level1Step1Letter1 level=1",
    "tutorial_complete_step step_number=1 step_name=Level1Step1Letter1 level=1",
    "tutorial_start_step step_number=2 step_name=Level1Step2Letter1Keyb level=1",
    "tutorial_complete_step step_number=2 step_name=Level1Step2Letter1Keyb level=1",
    "tutorial_start_step step_number=3 step_name=Level1Step3Letter2Keyb level=1",
    "tutorial_complete_step step_number=3 step_name=Level1Step3Letter2Keyb level=1",
    "tutorial_start_step step_number=4 step_name=Level1Step4Letter3Keyb level=1",
    "tutorial_complete_step step_number=4 step_name=Level1Step4Letter3Keyb level=1",
    "tutorial_start_step step_number=5 step_name=Level1Step5Letter4Keyb level=1",
    "tutorial_complete_step step_number=5 step_name=Level1Step5Letter4Keyb level=1",
    "tutorial_start_step step_number=6 step_name=Level1Step6Letter5Keyb level=1",
    "tutorial_complete_step step_number=6 step_name=Level1Step6Letter5Keyb level=1",
    "tutorial_start_step step_number=7 step_name=Level1Step7FirstWordOnly level=1",
    "tutorial_complete_step step_number=7 step_name=Level1Step7FirstWordOnly level=1",
    "tutorial_start_step step_number=8 step_name=Level1Step8SecondWordSelection level=1",
    "tutorial_complete_step step_number=8 step_name=Level1Step8SecondWordSelection level=1",
    "tutorial_start_step step_number=9 step_name=Level1Step9FinishLastWord level=1",
    "tutorial_complete_step step_number=9 step_name=Level1Step9FinishLastWord level=1",
    "game_complete_level attempts_count=1 level=1",
    "bi_install",
    "tutorial_start_step step_number=10 step_name=PlayButton level=1",
    "tutorial_complete_step step_number=10 step_name=PlayButton level=1",
    "game_start_level attempts_count=1 level=2",
    "balance life=5 hint=3 level=2",
    "tutorial_start_step step_number=11 step_name=Mistakes level=2",
    "tutorial_complete_step step_number=11 step_name=Mistakes level=2",
    "game_maked_mistake cell=3_1 level=2",
    "hint_used cell=3_1 level=2",
    "game_spend_item item_type=hint qty=1 reason=use_hint level=2",
    "game_complete_level attempts_count=1 level=2",
    // The banner, up from level 3 on, as the ad network reports its first impression.
    "ad_impression_show_max ad_format=BANNER",
    "ad_review_max ad_format=BANNER",
    "game_start_level attempts_count=1 level=3",
    "balance life=5 hint=2 level=3",
    "game_maked_mistake cell=2_1 level=3",
    "game_maked_mistake cell=2_1 level=3",
    "game_maked_mistake cell=2_1 level=3",
    "offer_show_popup popup_name=fail_level level=3",
    "offer_skip_popup popup_name=fail_level level=3",
    "game_fail_level attempts_count=1 level=3",
    "game_spend_item item_type=life qty=1 reason=loose_level level=3",
    "game_time_spent level=3",
    "session_end"};

TEST_F(AnalyticsScript, TheFirstThreeLevelsReachTheCollectorAsTheGameReportsThem)
{
    CollectorProcess collector(*s_certificate);
    ASSERT_EQ(PlayFirstThreeLevels(data.path(), GameEndpoint(collector.Url())), 0);
    ASSERT_TRUE(collector.WaitForEvents(kFirstThreeLevels.size()));
    const std::vector<Json> events = collector.Events();
    EXPECT_EQ(Described(events), kFirstThreeLevels);
    EXPECT_THAT(collector.Duplicates(), IsEmpty());
    // Every game event carries the defaults, read when it was sent.
    const Json& step = events[4]["event_properties"];
    EXPECT_EQ(step["level_id"], "level_001");
    EXPECT_EQ(step["lives"], 5);
    EXPECT_EQ(step["attempt_number"], 1);
    EXPECT_TRUE(step["is_online_session"].is_boolean());
    const Json& lost = events[events.size() - 3]["event_properties"];
    EXPECT_EQ(lost["item_id"], "open_char_hint");
    EXPECT_EQ(lost["lives"], 4) << "read after the life was taken";

    // The banner's impression and its review, as the network describes the advert, without the game's defaults.
    const auto at = std::find(kFirstThreeLevels.begin(), kFirstThreeLevels.end(), "ad_impression_show_max ad_format=BANNER") - kFirstThreeLevels.begin();
    const Json& shown = events[static_cast<std::size_t>(at)]["event_properties"];
    const Json& review = events[static_cast<std::size_t>(at) + 1]["event_properties"];
    std::set<std::string> keys;
    for (const auto& [key, value] : shown.items())
        keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"placement", "revenue", "creative_id", "network_name", "network_placement", "ad_unit_id",
                                           "ad_format", "revenue_precision", "waterfall_info"}));
    EXPECT_EQ(shown["network_name"], "Glyphica House Ads");
    EXPECT_EQ(shown["ad_unit_id"], "glyphica-banner-ios");
    EXPECT_GT(shown["revenue"].get<double>(), 0.0);
    EXPECT_TRUE(Json::parse(shown["waterfall_info"].get<std::string>(), nullptr, false).is_object());
    for (const auto& [key, value] : shown.items())
        EXPECT_EQ(review[key], value) << key;
    EXPECT_EQ(review["ad_unit_adreview_id"], shown["ad_unit_id"]);
    EXPECT_FALSE(review["creative_adreview_id"].get<std::string>().empty());
    EXPECT_EQ(review.size(), keys.size() + 2);
}

TEST_F(AnalyticsScript, TheFirstThreeLevelsPlayedOfflineArriveOnceWhenTheCollectorIsBack)
{
    std::string down;
    {
        CollectorProcess gone(*s_certificate);
        down = gone.Url();
    }
    ASSERT_EQ(PlayFirstThreeLevels(data.path(), GameEndpoint(down)), 0);

    CollectorProcess collector(*s_certificate);
    const DriverRun later = RunDriver(data.path(), "wait 1\nquit\n", GameEndpoint(collector.Url()));
    ASSERT_EQ(later.exitCode, 0) << later.err;
    std::vector<std::string> expected = kFirstThreeLevels;
    expected.insert(expected.end(), {"session_start", "session_end"});
    ASSERT_TRUE(collector.WaitForEvents(expected.size()));
    EXPECT_EQ(Described(collector.Events()), expected);
    EXPECT_THAT(collector.Duplicates(), IsEmpty());
}

} // namespace
