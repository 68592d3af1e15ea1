#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"
#include "platform/NtpClient.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Platform {
class DeviceClock;
}

// The one source of the current time: the device clock, corrected by an offset learnt from
// NTP servers, plus keyed time stamps in the encrypted preferences and duration texts.
// Once a server has answered, the time runs on from its answer by the runtime's steady clock,
// so a device clock set forward or back changes nothing until the next answer; without one
// (no server reachable, a browser) the device clock is the time.
// The NTP exchange runs on a worker thread; only its result is handed back, through Update()
// on the main thread, where all of this class's state is read and written. The clock, the
// servers' name lookup and the offset are the current runtime's; outside any runtime the
// readings are the system clock's, uncorrected.
class TimeManager : public Singleton<TimeManager> {
public:
    // Face-value date-times: local times are held as if they were UTC.
    using DateTime = std::chrono::sys_seconds;

    static constexpr int SERVER_TIMEOUT = 200;
    // A query not handed back by then (a name lookup that hangs) is given up, so the next
    // return to the foreground can start another. Seconds of the device clock.
    static constexpr std::int32_t kQueryDeadlineSeconds = 10;
    static constexpr const char* kRealNtpServerTime = "totm.tm.kdt";
    static constexpr const char* kDeviceTimestamp = "totm.tm.kts";
    static constexpr std::int32_t oneMinute = 60;
    static constexpr std::int32_t oneHour = 3600;
    static constexpr std::int32_t oneDay = 86400;
    static constexpr std::int32_t oneWeek = 604800;

    struct HMS {
        std::int32_t weeks = 0;
        std::int32_t days = 0;
        std::int32_t hours = 0;
        std::int32_t minutes = 0;
        std::int32_t seconds = 0;
    };

    // A localisation key and the texts of its arguments.
    struct LocalizedDuration {
        std::string key;
        std::vector<std::string> arguments;
    };

    static inline Engine::Event<> OnTimeManagerUpdated{Engine::kClassWide};

    TimeManager();

    // The device clock `runtime`'s readings start from; nullptr restores the system clock.
    static void UseDeviceClock(Engine::Runtime& runtime, std::shared_ptr<const Platform::DeviceClock> clock);
    // The name lookup of the servers in `runtime`; empty restores the system's.
    static void UseResolver(Engine::Runtime& runtime, Platform::NtpClient::Resolver resolver);
    // The servers `runtime` asks instead of NtpSettings' (none: no server is asked).
    static void UseServers(Engine::Runtime& runtime, std::vector<std::string> servers, std::uint16_t port);

    static DateTime UtcNow();
    static DateTime LocalTime();
    static std::int32_t UnixUtcNow();
    static std::int32_t UnixLocalNow();
    // Local days since 1970; turns at local midnight.
    static std::int32_t Days();
    static std::int32_t DateTimeToUnix(DateTime date);
    static DateTime DateTimeFromUnix(std::int32_t seconds);
    static std::int32_t GmtTimeOffset();

    static HMS SeparateTimeToHMS(std::int32_t t);
    static std::string TimeToStringShort(std::int32_t t);
    static std::string TimeToString(std::int32_t t);
    static LocalizedDuration SeparateTimeToShortLocalizedString(std::int32_t t);
    static LocalizedDuration SeparateTimeToLocalizedString(std::int32_t t);

    void Initialize();
    bool IsReady() const { return _updated; }
    void UpdateServerTimeStamp();
    // Main thread, every frame: processes a query that has finished.
    void Update() override;

    void ResetTimeStampForKey(const std::string& key);
    std::int32_t GetElapsedTimeForKey(std::string_view key) const;
    void ShiftTimestampForKey(std::string_view key, std::int32_t interval);
    std::int32_t FireTimeForKey(std::string_view key, std::int32_t interval) const;
    static std::string GetKeyForTimeStamp(std::string_view key);
    static std::uint32_t SwapEndianness(std::uint64_t x);

    void OnApplicationFocus(bool hasFocus) override;

    std::int32_t serverTimestamp() const { return _serverTimestamp; }
    std::int32_t deviceTimestamp() const { return _deviceTimestamp; }
    static std::int32_t serverTimeDelta();

private:
    struct QueryOutcome {
        std::optional<std::int64_t> serverUnixSeconds;
        std::chrono::steady_clock::time_point receivedAt;
        // Per-server failures, logged on the main thread; replies refused are logged as errors.
        std::vector<std::string> notes;
        std::vector<std::string> refusals;
    };

    // A server's answer and the steady clock's reading (seconds) when it came.
    struct Anchor {
        std::int64_t serverUnixSeconds = 0;
        double steadySeconds = 0.0;
    };
    // What a runtime's readings start from.
    struct Readings {
        std::shared_ptr<const Platform::DeviceClock> deviceClock; // the system's when null
        Platform::NtpClient::Resolver resolver;
        std::optional<std::vector<std::string>> servers; // NtpSettings' when unset
        std::uint16_t port = 0;
        std::int32_t serverTimeDelta = 0;
        std::optional<Anchor> anchor;
    };
    // The current runtime's (nothing installed outside any runtime), and the same to change.
    static const Readings& CurrentReadings();
    static Readings& ReadingsToChange();
    static const Platform::DeviceClock& ClockInUse();

    static QueryOutcome RunQuery(const std::vector<std::string>& servers, std::uint16_t port,
                                 const Platform::NtpClient::Resolver& resolve);
    void ProcessServerTime(const QueryOutcome& outcome);
    static std::int64_t DeviceUnixUtc();
    // The device clock, or the last server answer run on by the steady clock.
    static std::int64_t CorrectedUnixUtc();
    static double SteadySeconds();

    bool _initialized = false;
    bool _updated = false;
    bool _updating = false;
    std::int32_t _serverTimestamp = 0;
    std::int32_t _deviceTimestamp = 0;
    std::vector<std::string> _delayedResetKeys;
    // Shared so the manager stays copyable, as scene components are.
    std::shared_future<QueryOutcome> _query;
    std::int64_t _queryStartedAt = 0;
};
