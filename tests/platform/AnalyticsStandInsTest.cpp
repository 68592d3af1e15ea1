// The desktop's analytics stand-ins: the in-house queue file, and the services
// that write down what they would send.

#include "engine/Runtime.h"
#include "platform/DesktopAppsFlyerSdk.h"
#include "platform/DesktopFacebookSdk.h"
#include "platform/DesktopFirebaseAnalytics.h"
#include "platform/EventQueueStore.h"
#include "platform/JsonLinesWriter.h"
#include "support/FrameLoop.h"
#include "support/JsonLinesFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <fstream>

namespace {

using namespace Platform;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using Json = nlohmann::json;

TEST(EventQueueStoreTest, KeepsEventsInOrderUntilTheyAreTakenOff)
{
    TempFolder folder;
    std::string note;
    {
        auto store = EventQueueStore::Open(folder / "queue.sqlite", note);
        ASSERT_TRUE(store);
        std::string why;
        ASSERT_TRUE(store->Append({"a", "b", "c"}, why));
        ASSERT_TRUE(store->Append({"d"}, why));
        ASSERT_TRUE(store->SetMeta("device_id", "d-1"));
        const auto oldest = store->Oldest(2);
        ASSERT_THAT(oldest, SizeIs(2));
        EXPECT_EQ(oldest[1].body, "b");
        EXPECT_EQ(store->RemoveUpTo(oldest.back().id, why), 2);
    }
    auto store = EventQueueStore::Open(folder / "queue.sqlite", note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Oldest(10)[0].body, "c");
    EXPECT_EQ(store->Meta("device_id"), "d-1");
    std::string why;
    EXPECT_EQ(store->DropOldest(1, why), 1);
    EXPECT_EQ(store->Oldest(10)[0].body, "d");
}

// The files beside `file` that start with its name and ".unreadable-".
int MovedAside(const TempFolder& folder, const std::string& file)
{
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        aside += entry.path().filename().string().find(file + ".unreadable-") == 0;
    return aside;
}

TEST(EventQueueStoreTest, ADamagedQueueIsMovedAsideAndAFreshOneTakesItsPlace)
{
    TempFolder folder;
    const auto file = folder / "queue.sqlite";
    std::ofstream(file) << "not a database at all";
    std::string note;
    auto store = EventQueueStore::Open(file, note);
    ASSERT_TRUE(store);
    EXPECT_THAT(note, HasSubstr("moved it to"));
    EXPECT_EQ(store->Count(), 0);
    std::string why;
    EXPECT_TRUE(store->Append({"fresh"}, why));
    EXPECT_EQ(MovedAside(folder, "queue.sqlite"), 1) << "kept for whoever wants to look, never deleted";
}

TEST(EventQueueStoreTest, AQueueOfALaterGameIsLeftAloneAndThisRunKeepsItsEventsInMemory)
{
    TempFolder folder;
    const auto file = folder / "queue.sqlite";
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE events(id, body, origin); INSERT INTO events VALUES(1, 'later', 'x'); PRAGMA user_version=7;", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::string note;
    auto store = EventQueueStore::Open(file, note);
    ASSERT_TRUE(store);
    EXPECT_THAT(note, HasSubstr("kept in memory only"));
    EXPECT_EQ(MovedAside(folder, "queue.sqlite"), 0);
    std::string why;
    EXPECT_TRUE(store->Append({"this run"}, why));
    store.reset();
    sqlite3_open(file.string().c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, "SELECT origin FROM events", nullptr, nullptr, nullptr), SQLITE_OK) << "untouched";
    sqlite3_close(db);
}

TEST(JsonLinesWriterTest, WritesEachLineWithItsTimeFirstAndStartsAfreshPastTheLimit)
{
    TempFolder folder;
    const auto file = folder / "log.jsonl";
    {
        JsonLinesWriter writer(200);
        writer.Append(file, {{"event", "first"}, {"n", 1}});
        writer.Append(file, {{"event", "second"}});
        writer.Append({}, {{"event", "nowhere"}});
        writer.Flush();
        ASSERT_THAT(JsonLinesOf(file), SizeIs(2));
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        EXPECT_THAT(text, testing::StartsWith("{\"time\":\""));
        EXPECT_THAT(text, testing::EndsWith("Z\",\"event\":\"first\",\"n\":1}"));
        for (int i = 0; i < 10; ++i)
            writer.Append(file, {{"event", "filler"}, {"i", i}});
    } // all written before the writer goes
    std::filesystem::path older = file;
    older += ".1";
    EXPECT_TRUE(std::filesystem::exists(older));
    EXPECT_EQ(JsonLinesOf(file).back()["i"], 9);
    EXPECT_EQ(JsonLinesWriter::TimeText(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'250))),
              "2023-11-14T22:13:20.250Z");
}

class StandInsTest : public testing::Test {
protected:
    TempFolder folder;
    std::shared_ptr<JsonLinesWriter> writer = std::make_shared<JsonLinesWriter>();
    Engine::Runtime runtime;
    FrameLoop frames{runtime};
};

TEST_F(StandInsTest, FirebaseWritesTypedParametersAndNothingWhileCollectionIsOff)
{
    DesktopFirebaseAnalytics firebase(writer, folder / "firebase.jsonl");
    firebase.LogEvent("ad_impression", {{"value", 0.5}, {"ad_platform", std::string("AppLovin")}, {"count", std::int64_t{3}}});
    firebase.SetAnalyticsCollectionEnabled(false);
    firebase.LogEvent("unsent", {});
    firebase.SetUserProperty("install_dttm", "1");
    firebase.SetAnalyticsCollectionEnabled(true);
    firebase.SetUserProperty("install_dttm", "1700000000");
    writer->Flush();
    const auto lines = JsonLinesOf(folder / "firebase.jsonl");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_EQ(lines[0]["event"], "ad_impression");
    EXPECT_EQ(lines[0]["parameters"], (Json{{"value", 0.5}, {"ad_platform", "AppLovin"}, {"count", 3}}));
    EXPECT_EQ(lines[1]["analyticsCollectionEnabled"], false);
    EXPECT_EQ(lines[2]["analyticsCollectionEnabled"], true);
    EXPECT_EQ(lines[3]["userProperty"], (Json{{"install_dttm", "1700000000"}}));
}

TEST_F(StandInsTest, FacebookStartsInTheNextFrameAndNotesWhetherTheAdvertiserIdGoes)
{
    DesktopFacebookSdk facebook(writer, folder / "facebook.jsonl");
    bool started = false;
    facebook.Init([&] { started = true; }, {});
    EXPECT_FALSE(facebook.IsInitialized());
    frames.Frame();
    EXPECT_TRUE(started);
    EXPECT_TRUE(facebook.IsInitialized());
    facebook.SetAdvertiserIDCollectionEnabled(false);
    facebook.LogAppEvent("e", 0, {{"a", 1}});
    writer->Flush();
    const auto lines = JsonLinesOf(folder / "facebook.jsonl");
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(lines[1]["event"], "e");
    EXPECT_EQ(lines[1]["advertiserId"], false);
    EXPECT_EQ(lines[1]["parameters"], (Json{{"a", 1}}));
}

TEST_F(StandInsTest, TheAttributionIdIsMadeOnceAndTheConversionIsOrganic)
{
    std::string firstId;
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch);
        DesktopAppsFlyerSdk appsFlyer(writer, folder / "appsflyer.jsonl");
        std::string conversion;
        appsFlyer.InitSDK("dev-key-secret", "id123", {[&](const std::string& data) { conversion = data; }, {}});
        appsFlyer.StartSDK();
        frames.Frame();
        const Json data = appsFlyer.CallbackStringToDictionary(conversion);
        EXPECT_EQ(data["af_status"], "Organic");
        EXPECT_EQ(data["is_first_launch"], firstLaunch);
        const std::string id = appsFlyer.GetAppsFlyerId();
        EXPECT_THAT(id, testing::MatchesRegex("[0-9]+-[0-9]{19}"));
        if (firstLaunch)
            firstId = id;
        EXPECT_EQ(id, firstId);
        appsFlyer.SendEvent("level_10_finished", {{"n", "1"}});
    }
    writer->Flush();
    const auto lines = JsonLinesOf(folder / "appsflyer.jsonl");
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_EQ(lines[1]["event"], "level_10_finished");
    EXPECT_EQ(lines[1]["parameters"], (Json{{"n", "1"}}));
    std::ifstream in(folder / "appsflyer.jsonl");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(all, testing::Not(HasSubstr("dev-key-secret")));
}

} // namespace
