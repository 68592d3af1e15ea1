/*
 * Runs the client against a real HTTPS server on loopback and checks what arrives there, what
 * stays in the queue file and what is logged. LogEvent stores an event in the queue; a worker
 * sends batches and removes them once they are accepted or refused for good. The worker's log
 * lines come back in frames, so tests turn frames until a condition holds. Destroying the client
 * ends the run: it records the session's end and makes a last attempt to send, which several tests
 * use to model one run after another.
 */
#include "platform/DesktopAmplitudeClient.h"

#include "engine/Runtime.h"
#include "support/FileSizeLimit.h"
#include "support/FrameLoop.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/QueuedEvents.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <deque>
#include <set>

namespace {

using namespace std::chrono_literals;
using Platform::DesktopAmplitudeClient;
using Platform::IAmplitudeClient;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using Json = nlohmann::json;

// Used as the API key and then searched for in the captured log, so it has to be a text that no
// log line would contain by chance.
constexpr const char* kKey = "key-5f3a9c";

// A collection endpoint on loopback over HTTPS with a certificate the test
// made: it answers each batch with the next status of a list (then 200) and
// keeps the batches it was sent.
class Endpoint {
public:
    Endpoint(const TestCertificate& certificate, std::deque<int> statuses = {}, std::function<std::string(const Json&)> reply = {})
        : _server(certificate.certificateFile(), certificate.keyFile()), _statuses(std::move(statuses))
    {
        // The reply function is captured by copy because the handler is called long after the
        // constructor's parameter is gone.
        _server.server().Post("/events", [this, reply](const httplib::Request& request, httplib::Response& response) {
            // With exceptions turned off, a body that is not JSON gives a discarded value instead
            // of throwing inside the server's handler.
            const Json batch = Json::parse(request.body, nullptr, false);
            // Requests are handled on the server's side while the test's thread reads the same
            // lists, so both go through this mutex.
            std::lock_guard lock(_mutex);
            _batches.push_back(batch);
            response.status = 200;
            if (!_statuses.empty()) {
                response.status = _statuses.front();
                _statuses.pop_front();
            }
            // When a reply function is given its answer wins over the status list; it returns the
            // status as digits, such as "413".
            if (reply)
                response.status = std::stoi(reply(batch));
            // A batch tried five times is in _batches five times, but its events are in _accepted
            // only for the try answered with 200.
            if (response.status == 200)
                for (const auto& event : batch["events"])
                    _accepted.push_back(event);
            response.set_content(batch.dump(), "application/json"); // an endpoint that echoes what it was sent
        });
        // Started last, when the route is already in place, so no request can find the server
        // without it.
        _server.Start();
    }

    std::string Url() const { return _server.Url("/events"); }
    std::vector<Json> batches()
    {
        // Returns a copy made under the lock, so the caller can go through it while further
        // batches arrive.
        std::lock_guard lock(_mutex);
        return _batches;
    }
    std::vector<Json> accepted()
    {
        std::lock_guard lock(_mutex);
        return _accepted;
    }
    std::vector<std::string> AcceptedTypes()
    {
        std::vector<std::string> types;
        // accepted() takes the lock itself. Taking it here as well would hang, because std::mutex
        // cannot be locked twice by one thread.
        for (const Json& event : accepted())
            types.push_back(event["event_type"]);
        return types;
    }

private:
    LocalHttpServer _server;
    std::mutex _mutex;
    std::deque<int> _statuses;
    std::vector<Json> _batches;
    std::vector<Json> _accepted;
};

class DesktopAmplitudeClientTest : public testing::Test {
protected:
    // One certificate serves the whole suite, as the tests need only the same file on the server
    // and in the client's settings.
    static void SetUpTestSuite() { s_certificate = std::make_unique<TestCertificate>(); }
    static void TearDownTestSuite() { s_certificate.reset(); }

    IAmplitudeClient::ClientSettings Settings() const
    {
        IAmplitudeClient::ClientSettings settings;
        settings.queueFile = folder / "queue.sqlite";
        settings.caFile = s_certificate->certificateFile();
        settings.batchSize = 50;
        settings.flushInterval = 0ms; // every event is due at once
        // Pauses of 5 to 20 ms let a test go through several failed tries quickly, while the
        // limits in seconds below leave a slow machine enough time.
        settings.retryMin = 5ms;
        settings.retryMax = 20ms;
        settings.requestTimeout = 10s;
        settings.shutdownFlush = 10s;
        return settings;
    }

    // A client started the way the in-house back-end starts it.
    std::unique_ptr<DesktopAmplitudeClient> Start(const std::string& url, IAmplitudeClient::ClientSettings settings)
    {
        auto client = std::make_unique<DesktopAmplitudeClient>(std::move(settings));
        client->SetLogging(true);
        // Has to come before Init, which then records session_start. That is why the expected
        // lists in these tests begin with that event and the counts are one higher than the events
        // logged.
        client->TrackSessionEvents(true);
        client->Init(url, kKey);
        return client;
    }
    std::unique_ptr<DesktopAmplitudeClient> Start(const std::string& url) { return Start(url, Settings()); }

    // Frames (the client hands its log lines back in them) until `done`.
    bool Until(const std::function<bool()>& done) { return frames.Until(done); }

    // A trip to the background and back, which sends everything stored (in the next frame).
    void Background()
    {
        runtime.application().SetPause(true);
        frames.Frame(0);
        runtime.application().SetPause(false);
    }

    static std::vector<std::string> Types(const std::vector<Json>& events)
    {
        std::vector<std::string> types;
        for (const Json& event : events)
            types.push_back(event["event_type"]);
        return types;
    }

    // Joins the lines of every level, so a search for the key covers the whole capture.
    std::string AllLogged() const
    {
        std::string text;
        for (const auto& line : log.lines())
            text += line.text + "\n";
        return text;
    }

    static inline std::unique_ptr<TestCertificate> s_certificate;
    // Declared first, so it captures from before the runtime is built until after it is gone.
    LogCapture log;
    TempFolder folder;
    Engine::Runtime runtime;
    FrameLoop frames{runtime};
};

TEST_F(DesktopAmplitudeClientTest, AcceptedEventsGoInOrderWithTheKeyAndLeaveTheQueue)
{
    Endpoint endpoint(*s_certificate);
    auto client = Start(endpoint.Url());
    client->LogEvent("game_maked_mistake", {{"cell", "3_1"}, {"lives", 5}});
    client->LogEvent("game_open_shop", nlohmann::ordered_json::object());
    // The server notes the events before the client has its answer and empties the queue, so
    // waiting for the count of three alone would be too early.
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 3 && client->QueuedEventCount() == 0; }));

    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "game_maked_mistake", "game_open_shop"));
    for (const Json& batch : endpoint.batches())
        EXPECT_EQ(batch["api_key"], kKey);
    const std::vector<Json> events = endpoint.accepted();
    EXPECT_EQ(events[1]["event_properties"], (Json{{"cell", "3_1"}, {"lives", 5}}));
    std::set<std::string> ids;
    for (const Json& event : events) {
        // The pattern is that of a random UUID: version 4 opens the third group and 8, 9, a or b
        // the fourth.
        EXPECT_THAT(event["insert_id"].get<std::string>(),
                    testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        ids.insert(event["insert_id"]);
        EXPECT_EQ(event["session_id"], events[0]["session_id"]);
        EXPECT_EQ(event["device_id"], events[0]["device_id"]);
        EXPECT_EQ(event["platform"], "Desktop");
        EXPECT_EQ(event["ip"], "$remote");
    }
    // A set drops duplicates, so three entries mean that no two events share an id.
    EXPECT_EQ(ids.size(), 3u);
    // The session id is itself a time on the same scale as the event times, so no event of the
    // session can come before it.
    EXPECT_GE(events[2]["time"].get<std::int64_t>(), events[0]["session_id"].get<std::int64_t>());
    // The worker's line arrives with a later frame.
    EXPECT_TRUE(Until([&] { return AllLogged().find("Sent") != std::string::npos; }));
    EXPECT_THAT(AllLogged(), Not(HasSubstr(kKey)));
}

TEST_F(DesktopAmplitudeClientTest, AnEventIsInTheQueueFileOnceLogEventReturns)
{
    auto settings = Settings();
    // Without an address nothing is sent, so the file keeps all it was given.
    auto client = Start("", settings);
    std::vector<std::string> logged = {"session_start"};
    for (const char* type : {"first", "second", "third"}) {
        client->LogEvent(type, {});
        logged.push_back(type);
        // No frame runs between the call and this reading, and the client is still alive. A write
        // put off to a later frame or to the end of the run would fail here.
        EXPECT_EQ(QueuedEventTypes(settings.queueFile), logged);
    }
}

TEST_F(DesktopAmplitudeClientTest, ServerErrorsKeepTheBatchAndItIsTriedAgainUntilTaken)
{
    Endpoint endpoint(*s_certificate, {503, 500, 429, 408});
    auto settings = Settings();
    settings.flushInterval = 1h; // both events go in the first batch, sent on going to the background
    auto client = Start(endpoint.Url(), settings);
    client->LogEvent("first", {});
    Background();
    ASSERT_TRUE(Until([&] { return !endpoint.accepted().empty(); }));
    const auto batches = endpoint.batches();
    // Four answers that call for another try, then the 200 that follows when the list is used up.
    ASSERT_EQ(batches.size(), 5u);
    // The same events each time, with the same insert ids.
    for (const Json& batch : batches)
        EXPECT_EQ(batch["events"], batches.back()["events"]);
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "first"));
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), Contains(HasSubstr("HTTP 503")));
    ASSERT_TRUE(Until([&] { return client->QueuedEventCount() == 0; }));
}

TEST_F(DesktopAmplitudeClientTest, ARefusedBatchIsLoggedAndDroppedAndTheNextOnesGo)
{
    Endpoint endpoint(*s_certificate, {400});
    auto settings = Settings();
    settings.flushInterval = 1h; // both events go in the first batch, sent on going to the background
    auto client = Start(endpoint.Url(), settings);
    client->LogEvent("refused", {});
    Background();
    // The batch held session_start and "refused", and both leave the queue although neither was
    // accepted. Without that the refused batch would block everything behind it.
    ASSERT_TRUE(Until([&] { return endpoint.batches().size() == 1 && client->QueuedEventCount() == 0; }));
    client->LogEvent("taken", {});
    Background();
    ASSERT_TRUE(Until([&] { return !endpoint.accepted().empty() && client->QueuedEventCount() == 0; }));
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("taken"));
    // The queue can be empty before the worker's error line has been handed back, so that line is
    // waited for separately.
    ASSERT_TRUE(Until([&] { return !log.Errors().empty(); }));
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("refused"), HasSubstr("HTTP 400"), HasSubstr("dropped"))));
    // The endpoint echoed the batch: the key in it is not repeated in the log.
    EXPECT_THAT(AllLogged(), Not(HasSubstr(kKey)));
}

TEST_F(DesktopAmplitudeClientTest, ABatchTooLargeIsSplitUntilItFits)
{
    // Only batches of one or two events are accepted, so a full batch of six has to be split more
    // than once.
    Endpoint endpoint(*s_certificate, {}, [](const Json& batch) { return batch["events"].size() > 2 ? "413" : "200"; });
    auto settings = Settings();
    settings.flushInterval = 1h; // the batch goes when full
    // session_start and the five events below add up to six, so the last LogEvent fills the batch
    // and sets it off despite the long interval.
    settings.batchSize = 6;
    auto client = Start(endpoint.Url(), settings);
    for (int i = 1; i <= 5; ++i)
        client->LogEvent("e" + std::to_string(i), {});
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 6; }));
    // Splitting must not change the order: the front part has to be accepted before the rest goes.
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "e1", "e2", "e3", "e4", "e5"));
    for (const Json& batch : endpoint.batches())
        EXPECT_LE(batch["events"].size(), 6u);
}

TEST_F(DesktopAmplitudeClientTest, OfflineEventsStayOnDiskAndGoWithTheNextRun)
{
    std::string closed;
    {
        // The server stops at the end of the block, which leaves a well-formed address where
        // nobody answers.
        Endpoint gone(*s_certificate);
        closed = gone.Url();
    }
    {
        auto client = Start(closed);
        client->LogEvent("offline_1", {});
        client->LogEvent("offline_2", {});
        ASSERT_TRUE(Until([&] { return !log.Texts(Engine::LogLevel::Warning).empty(); }));
        EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), ElementsAre(HasSubstr("cannot be reached")));
        EXPECT_EQ(client->QueuedEventCount(), 3u);
    } // the run ends: the last try fails too; nothing is lost

    Endpoint endpoint(*s_certificate);
    auto client = Start(endpoint.Url());
    // The first run left session_start, two events and the session_end written when it closed; the
    // new run's session_start makes five.
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 5; }));
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "offline_1", "offline_2", "session_end", "session_start"));
}

TEST_F(DesktopAmplitudeClientTest, WithoutAnAddressEventsAreKeptNotSent)
{
    Endpoint endpoint(*s_certificate);
    // The second address is plain HTTP. It is refused with an error, after which the client
    // behaves as with no address: it stores and does not send. The empty address gives no error,
    // so one is expected in all.
    for (const std::string address : {"", "http://127.0.0.1:1/events"}) {
        auto client = Start(address);
        client->LogEvent("kept", {});
        frames.Frame(0);
    }
    EXPECT_TRUE(endpoint.batches().empty());
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("must be an https:// address")));

    auto client = Start(endpoint.Url());
    // Two runs of session_start, "kept" and session_end make six, and the third run's
    // session_start is the seventh.
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 7; }));
    const std::vector<std::string> types = endpoint.AcceptedTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "kept"), 2);
}

TEST_F(DesktopAmplitudeClientTest, AnEndpointWhoseCertificateIsNotTrustedGetsNothing)
{
    Endpoint endpoint(*s_certificate);
    auto settings = Settings();
    settings.caFile.clear(); // the system's certificates, which do not know the test's
    auto client = Start(endpoint.Url(), settings);
    client->LogEvent("kept", {});
    ASSERT_TRUE(Until([&] { return !log.Texts(Engine::LogLevel::Warning).empty(); }));
    EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), ElementsAre(HasSubstr("cannot be reached")));
    // The TLS handshake fails before any request is written, so not even the event data reaches
    // the server.
    EXPECT_TRUE(endpoint.batches().empty());
    EXPECT_EQ(client->QueuedEventCount(), 2u);
}

TEST_F(DesktopAmplitudeClientTest, TrackingOptionsDecideWhichDeviceFactsGo)
{
    Endpoint endpoint(*s_certificate);
    // Built without Start, because the options have to be set before Init and session events are
    // to stay off.
    auto client = std::make_unique<DesktopAmplitudeClient>(Settings());
    client->SetTrackingOptions({{"disableIPAddress", true}, {"disableCountry", true}, {"disableCity", true}});
    client->Init(endpoint.Url(), kKey);
    client->LogEvent("private", {});
    // Changes what later events carry. "private" has to arrive with the options that were in force
    // when it was logged.
    client->SetTrackingOptions({{"disableIPAddress", false}});
    client->LogEvent("shared", {});
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 2; }));
    const auto events = endpoint.accepted();
    EXPECT_FALSE(events[0].contains("ip"));
    EXPECT_FALSE(events[0].contains("country"));
    EXPECT_EQ(events[0]["tracking_options"], (Json{{"disableCity", true}, {"disableCountry", true}, {"disableIPAddress", true}}));
    EXPECT_EQ(events[1]["ip"], "$remote");
    EXPECT_THAT(Types(events), ElementsAre("private", "shared")); // no session events unless asked for
}

TEST_F(DesktopAmplitudeClientTest, ALongAbsenceStartsANewSessionAndTheRunsEndClosesIt)
{
    Endpoint endpoint(*s_certificate);
    auto settings = Settings();
    // With a timeout of zero even a single frame in the background counts as a long absence.
    settings.sessionTimeout = 0ms;
    {
        auto client = Start(endpoint.Url(), settings);
        runtime.application().SetPause(true);
        frames.Frame(0);
        runtime.application().SetPause(false);
        client->LogEvent("back", {});
        // session_start, then session_end and a new session_start on the return, then "back".
        ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 4; }));
    }
    // The fifth event is the session_end recorded while the client was being destroyed; it belongs
    // to the second session.
    ASSERT_TRUE(Until([&] { return endpoint.accepted().size() == 5; }));
    const auto events = endpoint.accepted();
    EXPECT_THAT(Types(events), ElementsAre("session_start", "session_end", "session_start", "back", "session_end"));
    EXPECT_EQ(events[1]["session_id"], events[0]["session_id"]);
    EXPECT_EQ(events[2]["session_id"], events[3]["session_id"]);
    EXPECT_EQ(events[4]["session_id"], events[3]["session_id"]);
    EXPECT_NE(events[2]["session_id"], events[0]["session_id"]);
}

TEST_F(DesktopAmplitudeClientTest, TheRunsLastEventsGetTheirChanceAtTheEnd)
{
    Endpoint endpoint(*s_certificate);
    auto settings = Settings();
    // Nothing falls due within the test, so whatever arrives was sent by the attempt made on
    // closing.
    settings.flushInterval = 1h;
    {
        auto client = Start(endpoint.Url(), settings);
        client->LogEvent("last_words", {});
    }
    // Checked without waiting: the destructor returns only when its last attempt is over, for
    // which the settings allow ten seconds.
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "last_words", "session_end"));
}

TEST_F(DesktopAmplitudeClientTest, BeyondEitherLimitTheOldestEventsMakeRoomTellingItOnce)
{
    // Each "e" event is about 2,400 bytes, the session's own a few hundred: either limit keeps three.
    const nlohmann::ordered_json large{{"padding", std::string(2000, 'p')}};
    // Lowers one limit in each round and leaves the other at its default. For bytes, 5500 holds
    // two large events and a small one, about 5,100, but not three large ones, about 7,200.
    for (const bool bytes : {false, true}) {
        SCOPED_TRACE(bytes ? "bytes" : "events");
        TempFolder scratch;
        auto settings = Settings();
        settings.queueFile = scratch / "queue.sqlite";
        (bytes ? settings.maxQueuedBytes : settings.maxQueuedEvents) = bytes ? 5500 : 3;
        {
            // A capture for each round, so that the warning of one round is not counted in the
            // next.
            LogCapture run;
            auto client = Start("", settings);
            for (int i = 1; i <= 4; ++i)
                client->LogEvent("e" + std::to_string(i), large);
            // Events are dropped by both e3 and e4, yet only the first time is told.
            EXPECT_THAT(run.Texts(Engine::LogLevel::Warning), ElementsAre(HasSubstr("make room")));
        }
        // With the limit of three events, e3 pushes out session_start, e4 pushes out e1 and the
        // closing session_end pushes out e2. With the limit in bytes, e2 has already gone when e4
        // arrives.
        EXPECT_THAT(QueuedEventTypes(settings.queueFile), ElementsAre("e3", "e4", "session_end"));
    }
}

// The player's progress comes first: when an event finds the disk full, or the saves ask for
// room, the queue gives up its file, and the run's events go on in memory, sent as ever.
TEST_F(DesktopAmplitudeClientTest, OnAFullDiskTheQueueGivesUpItsFileAndKeepsItsEventsInMemory)
{
    for (const bool askedBySaves : {false, true}) {
        SCOPED_TRACE(askedBySaves ? "asked by the saves" : "an event finds the disk full");
        LogCapture run;
        TempFolder scratch;
        Endpoint endpoint(*s_certificate);
        auto settings = Settings();
        settings.queueFile = scratch / "queue.sqlite";
        settings.flushInterval = 1h; // all go at the end
        {
            auto client = Start(endpoint.Url(), settings);
            client->LogEvent("before", {});
            if (askedBySaves) {
                EXPECT_TRUE(client->GiveUpDiskSpace());
            } else {
                // Holds files to the queue's present size, so the 20,000 bytes below cannot be
                // stored on disk. That event must set off the move to memory and be kept itself.
                FileSizeLimit full(std::filesystem::file_size(settings.queueFile));
                client->LogEvent("large", {{"padding", std::string(20000, 'p')}});
            }
            client->LogEvent("after", {});
            EXPECT_FALSE(std::filesystem::exists(settings.queueFile));
            // session_start, "before" and "after", and also "large" in the round that logs it.
            EXPECT_EQ(client->QueuedEventCount(), askedBySaves ? 3u : 4u);
            EXPECT_FALSE(client->GiveUpDiskSpace()) << "nothing left to give";
            EXPECT_THAT(run.Texts(Engine::LogLevel::Warning), ElementsAre(HasSubstr("give its room to the player's progress")));
            EXPECT_THAT(run.Errors(), testing::IsEmpty());
        }
        std::vector<std::string> logged = {"session_start", "before", "large", "after", "session_end"};
        // Position 2 is "large", which is not logged when the saves ask for the room.
        if (askedBySaves)
            logged.erase(logged.begin() + 2);
        // The file is long gone, so these events were sent from memory by the attempt made on
        // closing.
        EXPECT_EQ(endpoint.AcceptedTypes(), logged);
    }
}

TEST_F(DesktopAmplitudeClientTest, AQueueThatFindsTheDiskFullAtTheStartGivesUpItsFileAtOnce)
{
    auto settings = Settings();
    settings.flushInterval = 1h;
    // The client is a temporary and ends with the statement. Having no address, it leaves
    // session_start, "earlier" and session_end in the file.
    Start("", settings)->LogEvent("earlier", {});
    Endpoint endpoint(*s_certificate);
    {
        // A limit of zero bytes is in force before the client opens the queue, so already its
        // first write, the new session_start, finds no room.
        FileSizeLimit full(0);
        auto client = Start(endpoint.Url(), settings);
        EXPECT_FALSE(std::filesystem::exists(settings.queueFile));
        // The three events of the earlier run were carried over from the file before it was
        // removed; the fourth is the new session_start.
        EXPECT_EQ(client->QueuedEventCount(), 4u);
        EXPECT_THAT(log.Texts(Engine::LogLevel::Warning), ElementsAre(HasSubstr("give its room to the player's progress")));
        EXPECT_THAT(log.Errors(), testing::IsEmpty());
    }
    EXPECT_THAT(endpoint.AcceptedTypes(), ElementsAre("session_start", "earlier", "session_end", "session_start", "session_end"));
}

// Events that cannot be stored for a while (here another program holds the file) are told of
// when it starts and when it ends; the file stays, as a lock is not a full disk.
TEST_F(DesktopAmplitudeClientTest, EventsThatCannotBeStoredAreToldOfOnce)
{
    auto settings = Settings();
    auto client = Start("", settings);
    {
        sqlite3* other = nullptr;
        sqlite3_open(settings.queueFile.string().c_str(), &other);
        // The write lock is held until this connection closes, so none of the three events below
        // can be stored.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        for (int i = 1; i <= 3; ++i)
            client->LogEvent("lost" + std::to_string(i), {});
        sqlite3_close_v2(other);
    }
    // Three events failed but there is a single error; the number of them comes later, in the line
    // that says storing works again.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("cannot be stored")));
    client->LogEvent("kept", {});
    EXPECT_THAT(log.Texts(Engine::LogLevel::Info), Contains(AllOf(HasSubstr("stored again"), HasSubstr("3 events"))));
    // The events that failed are not stored later: only what came before the lock and after it is
    // in the file.
    EXPECT_THAT(QueuedEventTypes(settings.queueFile), ElementsAre("session_start", "kept"));
    EXPECT_EQ(client->QueuedEventCount(), 2u);
    // Asked again after the recovery, to show that storing an event once more adds no further
    // error.
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

} // namespace
