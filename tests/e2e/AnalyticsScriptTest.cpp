// The game's analytics end to end: the real binary, headless, sending its
// in-house events to the real glyphica-collector on loopback.

#include "game/core/ProjectContext.h"
#include "support/CollectorProcess.h"
#include "support/DriverProcess.h"
#include "support/LiveDriverProcess.h"
#include "support/JsonLinesFile.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

#include <gmock/gmock.h>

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

} // namespace
