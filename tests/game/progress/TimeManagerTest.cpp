/*
 * Exercises time formatting, local day counting and the correction of the device clock by NTP,
 * using a settable test clock and UDP responders on the loopback address. The query tests take one
 * path: set the server list, construct a TimeManager, call Initialize, then run frames until
 * IsReady turns true and read the result. The server settings and saved preferences are shared
 * state outside the TimeManager, so a test sets what it depends on before Initialize. The later
 * tests cover the ways a query can fail: silence, a hanging name lookup, a malformed reply and an
 * empty server list.
 */
#include "game/progress/TimeManager.h"

#include "ProgressTestBase.h"
#include "engine/SimulatedClock.h"
#include "game/progress/NtpSettings.h"
#include "game/progress/SecurePrefs.h"
#include "support/LogCapture.h"
#include "support/UdpResponder.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using testing::ElementsAre;

// Midnight UTC on 1 January 2022 in Unix seconds. The replies below carry the same instant as
// 0xE57A1800, because NTP counts from 1900: 1640995200 + 2208988800 = 3849984000.
constexpr std::int32_t kNewYear2022 = 1640995200;

class TimeManagerTest : public ProgressTestBase {
protected:
    // Replaces the shared settings by way of their JSON conversion, so the underscored names must
    // match the ones that conversion reads. Call it before Initialize.
    static void UseServers(std::vector<std::string> servers, std::uint16_t port)
    {
        NtpSettings::Instance() = nlohmann::json{{"_servers", servers}, {"_port", port}}.get<NtpSettings>();
    }

    // Runs frames until the query has been handed back, at most 10 s; returns how many ran.
    int RunFramesUntilReady(TimeManager& time, const std::function<void()>& eachFrame = {})
    {
        int frames = 0;
        // The limit runs on the real steady clock, so a test may move its own clock without
        // shortening or stretching the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!time.IsReady() && std::chrono::steady_clock::now() < deadline) {
            time.Update();
            ++frames;
            // Called after Update, so a counter kept here holds the number of completed frames.
            if (eachFrame)
                eachFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // Also reached when the time runs out, so callers still have to assert IsReady.
        return frames;
    }
};

TEST_F(TimeManagerTest, ShortTimesDropWholeDays)
{
    // 90061 is 86400 + 3600 + 60 + 1 and shows as 01:01:01, the day dropped. 604800 + 61 loses its
    // week and, with no hours left, the hour field as well.
    for (const auto& [seconds, text] : std::initializer_list<std::pair<std::int32_t, const char*>>{
             {0, "00:00"}, {59, "00:59"}, {3599, "59:59"}, {3600, "01:00:00"}, {90061, "01:01:01"}, {86399, "23:59:59"}, {604800 + 61, "01:01"}}) {
        EXPECT_EQ(TimeManager::TimeToStringShort(seconds), text) << seconds;
    }
    // One of each unit: 604800 + 86400 + 3600 + 60 + 1 = 694861.
    EXPECT_EQ(TimeManager::TimeToString(694861), "1 W, 1 D, 1 H, 1 Min, 1 Sec");
}

// The largest unit present picks the key, and smaller units are cut off rather than rounded. 3725
// s is 1 h 2 min 5 s: the long form gives "1" and "2" and leaves out the seconds, while the short
// form gives all three, zero-padded, under a key of the "next" family.
TEST_F(TimeManagerTest, LocalizedDurationsPickTheirKey)
{
    struct Case {
        bool shortForm;
        std::int32_t seconds;
        const char* key;
        std::vector<std::string> arguments;
    };
    for (const Case& c : {Case{false, 3725, "str.time.next.h", {"1", "2"}}, Case{true, 90061, "str.time.short.d", {"1", "1"}},
             Case{true, 3725, "str.time.next.hms", {"01", "02", "05"}}, Case{true, 1209600 + 86400 * 3, "str.time.short.w", {"2", "3"}},
             Case{false, 604800 + 90061, "str.time.next.w", {"1", "1", "1"}}, Case{false, 90061, "str.time.next.d", {"1", "1", "1"}},
             Case{false, 61, "str.time.next.m", {"1", "1"}}, Case{false, 59, "str.time.next.s", {"59"}}}) {
        const auto result = c.shortForm ? TimeManager::SeparateTimeToShortLocalizedString(c.seconds) : TimeManager::SeparateTimeToLocalizedString(c.seconds);
        EXPECT_EQ(result.key, c.key) << c.seconds;
        EXPECT_EQ(result.arguments, c.arguments) << c.seconds;
    }
}

TEST_F(TimeManagerTest, DaysTurnAtLocalMidnight)
{
    // 2024-03-10 00:00:00 as a wall-clock time.
    constexpr std::int64_t midnight = 1710028800;
    // Local midnight falls at midnight - offset in UTC. At +3 h that is still the previous UTC
    // day, so counting days from UTC alone would give 19791 instead of 19792. The last offset is a
    // half-hour zone, which breaks any rounding to whole hours.
    for (const std::int32_t offset : {0, 3 * 3600, -5 * 3600, 5 * 3600 + 1800}) {
        clock.offset = offset;
        clock.utc = midnight - offset;
        const std::int32_t day = TimeManager::Days();
        EXPECT_EQ(day, midnight / 86400) << offset;
        // The last second of the local day; one second later the count must step.
        clock.utc = midnight - offset + 86399;
        EXPECT_EQ(TimeManager::Days(), day) << offset;
        clock.utc = midnight - offset + 86400;
        EXPECT_EQ(TimeManager::Days(), day + 1) << offset;
        EXPECT_EQ(TimeManager::GmtTimeOffset(), offset);
        EXPECT_EQ(TimeManager::UnixLocalNow() - TimeManager::UnixUtcNow(), offset);
    }
}

TEST_F(TimeManagerTest, SwapsTheLowWordsBytes)
{
    EXPECT_EQ(TimeManager::SwapEndianness(0x12345678u), 0x78563412u);
    // The upper four bytes, AABBCCDD, play no part in the result.
    EXPECT_EQ(TimeManager::SwapEndianness(0xAABBCCDD11223344ULL), 0x44332211u);
}

TEST_F(TimeManagerTest, ServerTimeCorrectsTheClockAndStampsQueuedKeys)
{
    // Atomic because the frame loop raises it while the responder's condition can be reading it
    // from another thread.
    std::atomic<int> frames{0};
    // The reply waits until the main thread has run 20 more frames: a query that blocked the
    // main thread would never get it.
    UdpResponder server(UdpResponder::NtpReply(0xE57A1800, 0x80000000), [&, start = -1]() mutable {
        // The first call notes the current frame and later calls compare with it, which is why the
        // lambda is mutable. First asked at frame 3, it lets the reply go at frame 23.
        if (start < 0)
            start = frames.load();
        return frames.load() >= start + 20;
    });
    UseServers({"127.0.0.1"}, server.port());
    clock.utc = kNewYear2022 - 1000;

    TimeManager time;
    const auto updated = CountRaises(TimeManager::OnTimeManagerUpdated);
    // A stamp asked for before any query has ended is only queued: elapsed time reads 0, the full
    // 600 s remain, and nothing is saved until the time is known.
    time.ResetTimeStampForKey("daily");
    EXPECT_EQ(time.GetElapsedTimeForKey("daily"), 0);
    EXPECT_EQ(time.FireTimeForKey("daily", 600), 600);
    EXPECT_FALSE(SecurePrefs::HasKey(TimeManager::GetKeyForTimeStamp("daily")));

    time.Initialize();
    // Counting frames here is what releases the reply; without it the responder would hold back
    // until the loop timed out.
    RunFramesUntilReady(time, [&] { ++frames; });
    ASSERT_TRUE(time.IsReady());
    // The reply's fraction 0x80000000 is half a second, and it is dropped, not rounded up.
    EXPECT_EQ(time.serverTimestamp(), kNewYear2022);
    EXPECT_EQ(TimeManager::serverTimeDelta(), 1000);
    EXPECT_EQ(TimeManager::UnixUtcNow(), kNewYear2022);
    EXPECT_EQ(SecurePrefs::GetInt(TimeManager::kRealNtpServerTime), kNewYear2022);
    // The queued stamp is written with the corrected time, not with the device clock, which is
    // 1000 s behind. The literal key pins the stored name, so a changed prefix fails here.
    EXPECT_EQ(SecurePrefs::GetInt("totm.tm.ktsdaily"), kNewYear2022);
    EXPECT_EQ(*updated, 1);

    // The server's time runs on with the steady clock; the device clock set forward moves nothing.
    runtime().simulatedClock()->Advance(90.5);
    clock.utc += 86400;
    // The 90.5 s that passed count as 90 whole seconds.
    EXPECT_EQ(TimeManager::UnixUtcNow(), kNewYear2022 + 90);
    EXPECT_EQ(time.GetElapsedTimeForKey("daily"), 90);
    EXPECT_EQ(time.FireTimeForKey("daily", 600), 510);
    // Moving the stamp 200 s later would leave 510 + 200 = 710 s to wait, but the result is held
    // to the duration, 600. The large negative shift below tests the other end, where the wait
    // stops at 0 instead of turning negative.
    time.ShiftTimestampForKey("daily", 200);
    EXPECT_EQ(time.FireTimeForKey("daily", 600), 600);
    time.ShiftTimestampForKey("daily", -10000);
    EXPECT_EQ(time.FireTimeForKey("daily", 600), 0);
}

TEST_F(TimeManagerTest, NoReachableServerMeansNoCorrection)
{
    UdpResponder silent({});
    // A DNS label holds at most 63 characters, so the 70-character name cannot resolve. Placed
    // third, it shows that a failed lookup does not end the walk through the list: two requests
    // come before it and three after, five in all.
    UseServers({"127.0.0.1", "127.0.0.1", std::string(70, 'x') + ".invalid", "127.0.0.1", "127.0.0.1", "127.0.0.1"}, silent.port());
    // A low saved value, so that the device clock, being higher, must replace it even though no
    // server answered.
    SecurePrefs::SetInt(TimeManager::kRealNtpServerTime, 5);
    LogCapture log;

    TimeManager time;
    time.ResetTimeStampForKey("a");
    time.ResetTimeStampForKey("b");
    time.Initialize();
    // Five waits of 200 ms make about a second. With a 0.5 ms sleep that allows up to about 2000
    // frames, so asking for more than 100 leaves room for coarse sleeps, while a query that
    // blocked Update would run only a few.
    const int frames = RunFramesUntilReady(time);
    ASSERT_TRUE(time.IsReady());
    // Five servers waited out their 200 ms each while frames kept running.
    EXPECT_GT(frames, 100);
    EXPECT_EQ(silent.requestCount(), 5);
    EXPECT_EQ(TimeManager::serverTimeDelta(), 0);
    // With no server time to use, queued stamps are not lost: each takes the device clock.
    EXPECT_EQ(SecurePrefs::GetInt("totm.tm.ktsa"), clock.utc.load());
    EXPECT_EQ(SecurePrefs::GetInt("totm.tm.ktsb"), clock.utc.load());
    EXPECT_EQ(SecurePrefs::GetInt(TimeManager::kRealNtpServerTime), clock.utc.load());
    // Silent servers and failed lookups are an ordinary outcome and log no error, unlike the
    // deadline and malformed reply cases further down.
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(TimeManagerTest, TheSharedInstanceTakesTheResultInTheFrameLoop)
{
    UdpResponder server(UdpResponder::NtpReply(0xE57A1800, 0));
    UseServers({"127.0.0.1"}, server.port());
    clock.utc = kNewYear2022 - 30;
    TimeManager* shared = TimeManager::Instance();
    shared->Initialize();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Update is never called here, so the result can arrive only if Tick reaches the shared
    // instance; otherwise the loop runs out its 10 s.
    while (!shared->IsReady() && std::chrono::steady_clock::now() < deadline)
        runtime().Tick();
    EXPECT_TRUE(shared->IsReady());
    EXPECT_EQ(TimeManager::UnixUtcNow(), kNewYear2022);
}

TEST_F(TimeManagerTest, TheHighestServerTimeIsKept)
{
    UdpResponder server(UdpResponder::NtpReply(0xE57A1800, 0));
    UseServers({"127.0.0.1"}, server.port());
    // The saved time is 50 s ahead of the coming reply, so storing the reply would move the record
    // backwards.
    SecurePrefs::SetInt(TimeManager::kRealNtpServerTime, kNewYear2022 + 50);
    TimeManager time;
    time.Initialize();
    RunFramesUntilReady(time);
    ASSERT_TRUE(time.IsReady());
    EXPECT_EQ(SecurePrefs::GetInt(TimeManager::kRealNtpServerTime), kNewYear2022 + 50);
}

TEST_F(TimeManagerTest, FocusGainedSynchronisesAgainOnceInitialised)
{
    UdpResponder server(UdpResponder::NtpReply(0xE57A1800, 0));
    UseServers({"127.0.0.1"}, server.port());
    TimeManager time;
    // Focus before Initialize must not start a query. The Update after it gives a wrongly started
    // one the chance to show.
    time.OnApplicationFocus(true);
    time.Update();
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(time.IsReady());

    time.Initialize();
    RunFramesUntilReady(time);
    ASSERT_TRUE(time.IsReady());
    EXPECT_EQ(server.requestCount(), 1);

    // Moves the device clock so that the second synchronisation has a new difference to find, 7 s.
    clock.utc = kNewYear2022 - 7;
    // Counting starts after the first synchronisation, so only the second one's raise is seen.
    const auto updated = CountRaises(TimeManager::OnTimeManagerUpdated);
    time.OnApplicationFocus(false);
    time.OnApplicationFocus(true);
    // A second gain while the query is under way must not start another, which is why two requests
    // in all are expected below.
    time.OnApplicationFocus(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the event, since IsReady was already true after the first synchronisation and
    // could not mark the end of the second.
    while (*updated == 0 && std::chrono::steady_clock::now() < deadline)
        time.Update();
    EXPECT_EQ(*updated, 1);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(TimeManager::serverTimeDelta(), 7);
}

// A name lookup that answers only when the test lets it, counting its calls.
class HangingResolver {
public:
    // The lambda holds its own reference to the state, so a lookup still blocked when this object
    // goes away keeps a valid mutex and condition variable.
    Platform::NtpClient::Resolver resolver()
    {
        return [state = _state](const std::string&, std::string& error) -> std::optional<std::uint32_t> {
            std::unique_lock<std::mutex> lock(state->mutex);
            ++state->calls;
            // Tells WaitForCalls before blocking. The wait then gives up the mutex, so further
            // lookups can be counted while this one hangs.
            state->changed.notify_all();
            state->changed.wait(lock, [&] { return state->released; });
            error = "released";
            // Once released, the lookup ends as a failed one, so no request is ever sent.
            return std::nullopt;
        };
    }
    // Waits (a minute at most) until `calls` lookups have started.
    bool WaitForCalls(int calls)
    {
        std::unique_lock<std::mutex> lock(_state->mutex);
        // The count is checked before sleeping, so a lookup that started earlier is not missed.
        // Returns false if the minute runs out.
        return _state->changed.wait_for(lock, std::chrono::minutes(1), [&] { return _state->calls >= calls; });
    }
    int calls() const
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        return _state->calls;
    }
    ~HangingResolver()
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        // Set under the mutex, so a lookup about to sleep cannot miss it. Without the release,
        // blocked lookups would wait forever.
        _state->released = true;
        _state->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        // Serves both directions, lookups started and lookups released, so notifications go to all
        // waiters; waking just one could pick the wrong side.
        std::condition_variable changed;
        int calls = 0;
        bool released = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

TEST_F(TimeManagerTest, AQueryThatHangsIsGivenUpAtItsDeadlineAndTheNextFocusTriesAgain)
{
    // Declared before the TimeManager and so destroyed after it: the lookups still hang while the
    // TimeManager is destroyed, and its destructor must not wait for them.
    HangingResolver lookup;
    TimeManager::UseResolver(runtime(), lookup.resolver());
    UseServers({"time.example"}, 123);
    LogCapture log;
    TimeManager time;
    time.Initialize();
    // The clock may move only once the lookup has started; otherwise the test might not be timing
    // a hanging query.
    ASSERT_TRUE(lookup.WaitForCalls(1));

    // The deadline follows the test clock, so no real waiting is needed. At 9 s the query still
    // stands; one second later, at exactly 10 s, the next Update gives it up.
    clock.utc += TimeManager::kQueryDeadlineSeconds - 1;
    time.Update();
    EXPECT_FALSE(time.IsReady());
    // The query is still open, so this focus must start nothing; the final count of two lookups
    // confirms it.
    time.OnApplicationFocus(true);
    EXPECT_TRUE(log.Errors().empty());

    clock.utc += 1;
    time.Update();
    EXPECT_TRUE(time.IsReady()) << "given up: the device clock holds";
    EXPECT_EQ(TimeManager::serverTimeDelta(), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], testing::HasSubstr("not answered within 10 s"));

    // The first lookup is still blocked, so the new exchange must not wait for it to finish.
    time.OnApplicationFocus(true);
    EXPECT_TRUE(lookup.WaitForCalls(2)) << "a new exchange starts";
    EXPECT_EQ(lookup.calls(), 2);
}

TEST_F(TimeManagerTest, ARefusedReplyIsLoggedOnceAndNotTakenAsTheTime)
{
    // The last argument cuts the reply to 47 bytes, one short of the 48-byte NTP header.
    UdpResponder garbage(UdpResponder::NtpReply(0xE57A1800, 0, 4, 47));
    UseServers({"127.0.0.1"}, garbage.port());
    // Setting the clock 30 s behind makes acceptance visible: a reply taken as the time would give
    // a difference of 30, not 0.
    clock.utc = kNewYear2022 - 30;
    LogCapture log;
    TimeManager time;
    time.Initialize();
    RunFramesUntilReady(time);
    ASSERT_TRUE(time.IsReady());
    EXPECT_EQ(garbage.requestCount(), 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], testing::HasSubstr("127.0.0.1: malformed reply of 47 bytes"));
    EXPECT_THAT(log.Errors()[0], testing::HasSubstr("not taken as the time"));
    EXPECT_EQ(TimeManager::serverTimeDelta(), 0) << "no other server: no correction";
}

TEST_F(TimeManagerTest, ElapsedTimeWithoutAStampCountsFrom1970)
{
    UdpResponder silent({});
    // The list is empty, so the responder only supplies a port number and the query ends without a
    // correction.
    UseServers({}, silent.port());
    TimeManager time;
    time.Initialize();
    RunFramesUntilReady(time);
    ASSERT_TRUE(time.IsReady());
    // A missing stamp reads as 0, so the elapsed time is the whole Unix time; the 600 s wait is
    // then long over and its rest is held at 0.
    EXPECT_EQ(time.GetElapsedTimeForKey("never"), clock.utc.load());
    EXPECT_EQ(time.FireTimeForKey("never", 600), 0);
}

} // namespace
