// The desktop's analytics stand-ins: the in-house queue file, and the services
// that write down what they would send.

#include "engine/Runtime.h"
#include "engine/Sqlite.h"
#include "platform/DesktopAppsFlyerSdk.h"
#include "platform/DesktopFacebookSdk.h"
#include "platform/DesktopFirebaseAnalytics.h"
#include "platform/EventQueueStore.h"
#include "platform/JsonLinesWriter.h"
#include "support/FileSizeLimit.h"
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

// The first limit counts events and the second bytes of their bodies. Both lie far above what the
// tests using them store, so no event is dropped to make room there.
constexpr EventQueueStore::Limits kRoomy{1000, 1'000'000};

// Reads without taking anything off, oldest first. A queue of more than 1000 events would come
// back cut short, so tests with longer queues ask Count instead.
std::vector<std::string> Bodies(EventQueueStore& store)
{
    std::vector<std::string> bodies;
    for (const auto& row : store.Oldest(1000))
        bodies.push_back(row.body);
    return bodies;
}

TEST(EventQueueStoreTest, KeepsEventsInOrderUntilTheyAreTakenOff)
{
    TempFolder folder;
    std::string note;
    {
        // The block's end closes this store, so what is checked after it comes from the file a
        // second Open reads, not from anything the first one remembered.
        auto store = EventQueueStore::Open(folder / "queue.sqlite", kRoomy, note);
        ASSERT_TRUE(store);
        std::string why;
        ASSERT_TRUE(store->Append({"a", "b", "c"}, why));
        ASSERT_TRUE(store->Append({"dd"}, why));
        ASSERT_TRUE(store->SetMeta("device_id", "d-1"));
        const auto oldest = store->Oldest(2);
        ASSERT_THAT(oldest, SizeIs(2));
        EXPECT_EQ(oldest[1].body, "b");
        // The id is inclusive: with the second row's id both "a" and "b" go, which gives 2.
        EXPECT_EQ(store->RemoveUpTo(oldest.back().id, why), 2);
    }
    auto store = EventQueueStore::Open(folder / "queue.sqlite", kRoomy, note);
    EXPECT_EQ(note, "");
    EXPECT_EQ(store->Count(), 2);
    // Bytes adds up the bodies alone: 1 for "c" and 2 for "dd".
    EXPECT_EQ(store->Bytes(), 3);
    EXPECT_THAT(Bodies(*store), ElementsAre("c", "dd"));
    EXPECT_EQ(store->Meta("device_id"), "d-1");
}

TEST(EventQueueStoreTest, BeyondEitherLimitTheOldestMakeRoom)
{
    struct Case {
        const char* name;
        EventQueueStore::Limits limits;
        std::vector<std::string> appended; // one append each
        std::vector<std::string> kept;
        // The sum of what the appends reported as dropped, not the figure of the last one.
        std::int64_t madeRoom;
    };
    // With its digit each such body is 101 bytes. Three make 303, over the limit of 250, so the
    // third append drops the first; the two left and "small" come to 207 and fit.
    const std::string tenth(100, 'x');
    // In the events case the fourth append drops "a" and the fifth "b", hence 2 made room. The
    // other limit is out of reach in each case, so only the named one can be at work.
    const Case cases[] = {
        {"events", {3, 1'000'000}, {"a", "b", "c", "d", "e"}, {"c", "d", "e"}, 2},
        {"bytes", {100, 250}, {tenth + "1", tenth + "2", tenth + "3", "small"}, {tenth + "2", tenth + "3", "small"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::string note, why;
        std::int64_t madeRoom = 0;
        {
            auto store = EventQueueStore::Open(folder / "queue.sqlite", c.limits, note);
            for (const std::string& body : c.appended) {
                // Starts from zero at each append, so the sum holds only what that one append
                // dropped.
                std::int64_t dropped = 0;
                ASSERT_TRUE(store->Append({body}, why, &dropped)) << why;
                madeRoom += dropped;
            }
            EXPECT_THAT(Bodies(*store), testing::ElementsAreArray(c.kept));
        }
        EXPECT_EQ(madeRoom, c.madeRoom);
        // A second Open has to arrive at the same rows, count and byte total from the file alone;
        // totals kept only in the first store would fail here.
        auto store = EventQueueStore::Open(folder / "queue.sqlite", c.limits, note);
        EXPECT_THAT(Bodies(*store), testing::ElementsAreArray(c.kept));
        EXPECT_EQ(store->Count(), static_cast<std::int64_t>(c.kept.size()));
        std::int64_t bytes = 0;
        for (const std::string& body : c.kept)
            bytes += static_cast<std::int64_t>(body.size());
        EXPECT_EQ(store->Bytes(), bytes);
    }
}

// On a full disk the queue gives its files' space back and goes on in memory, its events,
// their ids and its facts with it.
TEST(EventQueueStoreTest, MovingToMemoryRemovesItsFilesAndKeepsWhatItHolds)
{
    TempFolder folder;
    const auto file = folder / "queue.sqlite";
    std::string note, why;
    auto store = EventQueueStore::Open(file, kRoomy, note);
    ASSERT_TRUE(store->Append({"a", "b", "c"}, why));
    ASSERT_TRUE(store->SetMeta("device_id", "d-1"));
    const auto rows = store->Oldest(3);
    // With "a" gone, "b" is first in the queue but keeps its later id. A move that numbered the
    // rows afresh would be caught by the id check below.
    ASSERT_EQ(store->RemoveUpTo(rows[0].id, why), 1);

    ASSERT_TRUE(store->MoveToMemory(why)) << why;
    // SQLite keeps a write-ahead log and a shared-memory file beside the database under these
    // suffixes. The disk gets its space back only when they are gone too.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(folder / (std::string("queue.sqlite") + suffix))) << suffix;
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(store->Count(), 2);
    EXPECT_EQ(store->Oldest(1)[0].id, rows[1].id);
    EXPECT_EQ(store->Meta("device_id"), "d-1");
    ASSERT_TRUE(store->Append({"d"}, why));
    EXPECT_GT(store->Oldest(3).back().id, rows[2].id) << "ids only grow, so a batch sent before the move is taken off right";
    // This id was read before the move. It must still take off exactly "b" and "c" and leave "d",
    // which was added afterwards.
    EXPECT_EQ(store->RemoveUpTo(rows[2].id, why), 2);
    EXPECT_THAT(Bodies(*store), ElementsAre("d"));
    EXPECT_FALSE(store->MoveToMemory(why)) << "nothing left to give";
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(EventQueueStoreTest, AnAppendTellsAFullDiskFromOtherFaults)
{
    TempFolder folder;
    const auto file = folder / "queue.sqlite";
    std::string note, why;
    auto store = EventQueueStore::Open(file, kRoomy, note);
    ASSERT_TRUE(store->Append({"a"}, why));
    {
        // The limit is the size the database file has now, too little for a body of 20,000 bytes.
        // It is confined to the block so that the next fault is met without it.
        FileSizeLimit full(std::filesystem::file_size(file));
        EXPECT_FALSE(store->Append({std::string(20000, 'b')}, why));
        EXPECT_TRUE(store->OutOfSpace()) << why;
    }
    sqlite3* other = nullptr;
    sqlite3_open(file.string().c_str(), &other);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing anything, so the store's next
    // write is refused for a reason that has nothing to do with space.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Append({"c"}, why));
    // The append before this one did run out of space, so this also shows that the answer belongs
    // to the latest append and does not stick.
    EXPECT_FALSE(store->OutOfSpace()) << why;
    // Closing the connection rolls back its open transaction, which lets go of the lock.
    sqlite3_close_v2(other);
    EXPECT_THAT(Bodies(*store), ElementsAre("a"));
}

// The queue waits on disk, not in memory: however long it grows (events kept without
// a collection address, a long session's worth), its connection keeps a bounded cache.
TEST(EventQueueStoreTest, ALongQueueKeepsOnlyABoundedCacheInMemory)
{
    TempFolder folder;
    std::string note, why;
    auto store = EventQueueStore::Open(folder / "queue.sqlite", {100000, 8'000'000}, note);
    ASSERT_TRUE(store);
    const std::vector<std::string> batch(100, std::string(700, 'e')); // an event's body is about that long
    for (int appended = 0; appended < 50; ++appended)
        ASSERT_TRUE(store->Append(batch, why)) << why;
    // Fifty batches of 100 events at 700 bytes make 3,500,000 bytes, below both limits given to
    // Open, so all 5000 must still be there.
    ASSERT_EQ(store->Count(), 5000);
    ASSERT_EQ(store->Oldest(50).size(), 50u);
    // A reading of zero would pass the upper bound as well, so this makes sure that something was
    // measured.
    EXPECT_GT(store->CacheBytes(), 0);
    // The bound is the cache size set for the connection with 64 KiB to spare, whatever the length
    // of the queue.
    EXPECT_LE(store->CacheBytes(), (Engine::Sqlite::kCacheKibibytes + 64) * 1024) << "of a queue of about 3.5 MB";
}

// The files beside `file` that start with its name and ".unreadable-".
int MovedAside(const TempFolder& folder, const std::string& file)
{
    int aside = 0;
    // A find result of 0 means the name begins with the prefix; the comparison then adds 1. The
    // fresh queue file lacks the suffix and is not counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        aside += entry.path().filename().string().find(file + ".unreadable-") == 0;
    return aside;
}

TEST(EventQueueStoreTest, ADamagedQueueIsMovedAsideAndAFreshOneTakesItsPlace)
{
    TempFolder folder;
    const auto file = folder / "queue.sqlite";
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before Open looks at it.
    std::ofstream(file) << "not a database at all";
    std::string note;
    auto store = EventQueueStore::Open(file, kRoomy, note);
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
    // The extra column and the user_version of 7 make this a valid database of another layout,
    // unlike the damaged file above: it must be neither moved aside nor rewritten.
    sqlite3_exec(db, "CREATE TABLE events(id, body, origin); INSERT INTO events VALUES(1, 'later', 'x'); PRAGMA user_version=7;", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::string note;
    auto store = EventQueueStore::Open(file, kRoomy, note);
    ASSERT_TRUE(store);
    EXPECT_THAT(note, HasSubstr("kept in memory only"));
    EXPECT_EQ(MovedAside(folder, "queue.sqlite"), 0);
    std::string why;
    EXPECT_TRUE(store->Append({"this run"}, why));
    // The store has to be closed before the file is looked at, so that anything it does on closing
    // is seen too.
    store.reset();
    sqlite3_open(file.string().c_str(), &db);
    // The statement would not even compile without the origin column, so SQLITE_OK shows that the
    // table kept its layout.
    EXPECT_EQ(sqlite3_exec(db, "SELECT origin FROM events", nullptr, nullptr, nullptr), SQLITE_OK) << "untouched";
    sqlite3_close(db);
}

TEST(JsonLinesWriterTest, WritesEachLineWithItsTimeFirstAndStartsAfreshPastTheLimit)
{
    TempFolder folder;
    const auto file = folder / "log.jsonl";
    {
        // A line here takes nearly sixty characters, so the first two stay under 200 while the ten
        // fillers later go well past it.
        JsonLinesWriter writer(200);
        writer.Append(file, {{"event", "first"}, {"n", 1}});
        writer.Append(file, {{"event", "second"}});
        // A line with an empty path is taken without complaint but must not end up in the log: the
        // count below stays at two.
        writer.Append({}, {{"event", "nowhere"}});
        // Appended lines need not be in the file yet when Append returns; Flush is what makes
        // reading it here dependable.
        writer.Flush();
        ASSERT_THAT(JsonLinesOf(file), SizeIs(2));
        // The raw text is read because the order of the members matters, and nlohmann::json sorts
        // its keys when it parses.
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        EXPECT_THAT(text, testing::StartsWith("{\"time\":\""));
        EXPECT_THAT(text, testing::EndsWith("Z\",\"event\":\"first\",\"n\":1}"));
        for (int i = 0; i < 10; ++i)
            writer.Append(file, {{"event", "filler"}, {"i", i}});
    } // all written before the writer goes
    // The suffix is added to the whole name, giving log.jsonl.1, where replace_extension would
    // lose the .jsonl.
    std::filesystem::path older = file;
    older += ".1";
    EXPECT_TRUE(std::filesystem::exists(older));
    // The newest line is in the current file and not in the one set aside.
    EXPECT_EQ(JsonLinesOf(file).back()["i"], 9);
    EXPECT_EQ(JsonLinesWriter::TimeText(std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'250))),
              "2023-11-14T22:13:20.250Z");
}

// The services under test share one writer, which a test flushes before it reads a log. The
// runtime is declared before the frame loop because the loop is built on a reference to it.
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
    // The value differs from the one set while collection was off, so the last line shows which of
    // the two calls got through.
    firebase.SetUserProperty("install_dttm", "1700000000");
    writer->Flush();
    const auto lines = JsonLinesOf(folder / "firebase.jsonl");
    // The event, the switch off, the switch on and the property: the switches are written
    // themselves, while the two calls made between them leave no line.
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
    // Init alone must not finish the start. The callback and the flag are both due with the frame
    // that follows, as code that waits for the callback would expect.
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
    // The choice made before the event is written with the event itself.
    EXPECT_EQ(lines[1]["advertiserId"], false);
    EXPECT_EQ(lines[1]["parameters"], (Json{{"a", 1}}));
}

TEST_F(StandInsTest, TheAttributionIdIsMadeOnceAndTheConversionIsOrganic)
{
    std::string firstId;
    for (const bool firstLaunch : {true, false}) {
        SCOPED_TRACE(firstLaunch);
        // Each round builds a new object, which acts as a new launch. The id and the first-launch
        // answer therefore have to outlive the object.
        DesktopAppsFlyerSdk appsFlyer(writer, folder / "appsflyer.jsonl");
        std::string conversion;
        appsFlyer.InitSDK("dev-key-secret", "id123", {[&](const std::string& data) { conversion = data; }, {}});
        appsFlyer.StartSDK();
        // The conversion data reaches the callback during this frame; before it the string is
        // still empty.
        frames.Frame();
        const Json data = appsFlyer.CallbackStringToDictionary(conversion);
        EXPECT_EQ(data["af_status"], "Organic");
        EXPECT_EQ(data["is_first_launch"], firstLaunch);
        const std::string id = appsFlyer.GetAppsFlyerId();
        EXPECT_THAT(id, testing::MatchesRegex("[0-9]+-[0-9]{19}"));
        if (firstLaunch)
            firstId = id;
        // In the first round this compares the id with itself; the second round is where it proves
        // that the id was kept.
        EXPECT_EQ(id, firstId);
        appsFlyer.SendEvent("level_10_finished", {{"n", "1"}});
    }
    writer->Flush();
    const auto lines = JsonLinesOf(folder / "appsflyer.jsonl");
    // Two lines from each launch, the event being the second of its pair.
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_EQ(lines[1]["event"], "level_10_finished");
    EXPECT_EQ(lines[1]["parameters"], (Json{{"n", "1"}}));
    // The whole text is searched, not chosen members, since the key must not turn up anywhere in
    // the log.
    std::ifstream in(folder / "appsflyer.jsonl");
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(all, testing::Not(HasSubstr("dev-key-secret")));
}

} // namespace
