/*
 * Works out the current time from the device clock and NTP answers, and keeps keyed time stamps
 * measured against it. Initialize, or a return to the foreground, calls UpdateServerTimeStamp,
 * which runs RunQuery on a worker thread; Update polls its future and passes the outcome to
 * ProcessServerTime. That stores the offset and anchor in the runtime's Readings, which
 * CorrectedUnixUtc reads for the static time methods, then writes the queued stamps and raises
 * OnTimeManagerUpdated. Until the first outcome, even a failed one, IsReady is false: resets are
 * queued and elapsed times read as 0.
 */
#include "game/progress/TimeManager.h"

#include "engine/PendingWork.h"
#include "engine/Runtime.h"
#include "game/progress/Int32Math.h"
#include "game/progress/NtpSettings.h"
#include "game/progress/SecurePrefs.h"
#include "game/ui/log/Log.h"
#include "platform/NtpClient.h"
#include "platform/SystemDeviceClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

namespace {
std::string TwoDigits(std::int32_t value)
{
    // An int32 needs at most 11 characters and the terminator, so 16 is enough; values above 99
    // are printed in full.
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%02d", value);
    return buffer;
}

std::string Decimal(std::int32_t value) { return std::to_string(value); }
} // namespace

TimeManager::TimeManager()
{
    // A fresh manager starts uncorrected.
    if (Engine::Runtime::HasCurrent()) {
        // Readings belong to the runtime and outlive a manager, so an earlier correction must be
        // cleared here. An installed clock, resolver or server list is kept.
        ReadingsToChange().serverTimeDelta = 0;
        ReadingsToChange().anchor.reset();
    }
}

const TimeManager::Readings& TimeManager::CurrentReadings()
{
    static const Readings none;
    const Readings* readings = Engine::Runtime::FindCurrent<Readings>();
    return readings ? *readings : none;
}

TimeManager::Readings& TimeManager::ReadingsToChange() { return Engine::Runtime::Current().services().Get<Readings>(); }

const Platform::DeviceClock& TimeManager::ClockInUse()
{
    static const Platform::SystemDeviceClock system;
    const auto& installed = CurrentReadings().deviceClock;
    // The reference is good only while that clock stays installed, so callers use it at once and
    // do not keep it.
    return installed ? *installed : system;
}

void TimeManager::UseDeviceClock(Engine::Runtime& runtime, std::shared_ptr<const Platform::DeviceClock> clock)
{
    runtime.services().Get<Readings>().deviceClock = std::move(clock);
}

void TimeManager::UseResolver(Engine::Runtime& runtime, Platform::NtpClient::Resolver resolver)
{
    runtime.services().Get<Readings>().resolver = std::move(resolver);
}

void TimeManager::UseServers(Engine::Runtime& runtime, std::vector<std::string> servers, std::uint16_t port)
{
    Readings& readings = runtime.services().Get<Readings>();
    readings.servers = std::move(servers);
    readings.port = port;
}

std::int32_t TimeManager::serverTimeDelta() { return CurrentReadings().serverTimeDelta; }

std::int64_t TimeManager::DeviceUnixUtc() { return ClockInUse().UnixUtcSeconds(); }

double TimeManager::SteadySeconds()
{
    const Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
    return runtime ? runtime->clock().Now() : 0.0;
}

std::int64_t TimeManager::CorrectedUnixUtc()
{
    const auto& anchor = CurrentReadings().anchor;
    // Without an anchor the offset is 0 too, since ProcessServerTime sets both together, so this
    // is the plain device time.
    if (!anchor)
        return DeviceUnixUtc() + serverTimeDelta();
    // An answer of 1000 anchored at steady second 50.0 reads, at 53.7, as 1000 + floor(3.7) =
    // 1003. The device clock plays no part.
    return anchor->serverUnixSeconds + static_cast<std::int64_t>(std::floor(SteadySeconds() - anchor->steadySeconds));
}

TimeManager::DateTime TimeManager::UtcNow() { return DateTime(std::chrono::seconds(CorrectedUnixUtc())); }

TimeManager::DateTime TimeManager::LocalTime()
{
    const std::int64_t utc = CorrectedUnixUtc();
    // The offset is asked for the corrected instant, not for the device's own idea of now, which
    // GmtTimeOffset uses.
    return DateTime(std::chrono::seconds(utc + ClockInUse().UtcOffsetSeconds(utc)));
}

std::int32_t TimeManager::UnixUtcNow() { return DateTimeToUnix(UtcNow()); }

std::int32_t TimeManager::UnixLocalNow() { return DateTimeToUnix(LocalTime()); }

// Whole days by integer division: 1700000000 local seconds give day 19675, with 80000 seconds of
// that day gone.
std::int32_t TimeManager::Days() { return UnixLocalNow() / oneDay; }

std::int32_t TimeManager::DateTimeToUnix(DateTime date) { return Int32Math::Clamp(date.time_since_epoch().count()); }

TimeManager::DateTime TimeManager::DateTimeFromUnix(std::int32_t seconds) { return DateTime(std::chrono::seconds(seconds)); }

std::int32_t TimeManager::GmtTimeOffset() { return ClockInUse().UtcOffsetSeconds(DeviceUnixUtc()); }

TimeManager::HMS TimeManager::SeparateTimeToHMS(std::int32_t t)
{
    HMS hms;
    // Each unit is taken from what the larger ones leave: 788645 gives 1 week, 2 days, 3 hours, 4
    // minutes and 5 seconds.
    hms.weeks = t / oneWeek;
    hms.days = (t % oneWeek) / oneDay;
    const std::int32_t r = t % oneWeek % oneDay;
    hms.hours = r / oneHour;
    hms.minutes = (r % oneHour) / oneMinute;
    hms.seconds = r % oneHour % oneMinute;
    return hms;
}

std::string TimeManager::TimeToStringShort(std::int32_t t)
{
    const HMS hms = SeparateTimeToHMS(t);
    // Weeks and days are left out of the text, so the test looks at the remainder of the day:
    // 86465 gives "01:05".
    if (t % oneWeek % oneDay < oneHour)
        return TwoDigits(hms.minutes) + ":" + TwoDigits(hms.seconds);
    return TwoDigits(hms.hours) + ":" + TwoDigits(hms.minutes) + ":" + TwoDigits(hms.seconds);
}

std::string TimeManager::TimeToString(std::int32_t t)
{
    const HMS hms = SeparateTimeToHMS(t);
    return Decimal(hms.weeks) + " W, " + Decimal(hms.days) + " D, " + Decimal(hms.hours) + " H, " + Decimal(hms.minutes) + " Min, "
        + Decimal(hms.seconds) + " Sec";
}

TimeManager::LocalizedDuration TimeManager::SeparateTimeToShortLocalizedString(std::int32_t t)
{
    const HMS hms = SeparateTimeToHMS(t);
    if (t >= oneWeek)
        return {"str.time.short.w", {Decimal(hms.weeks), Decimal(hms.days)}};
    if (t < oneDay)
        return {"str.time.next.hms", {TwoDigits(hms.hours), TwoDigits(hms.minutes), TwoDigits(hms.seconds)}};
    return {"str.time.short.d", {Decimal(hms.days), Decimal(hms.hours)}};
}

TimeManager::LocalizedDuration TimeManager::SeparateTimeToLocalizedString(std::int32_t t)
{
    const HMS hms = SeparateTimeToHMS(t);
    // The largest unit reached picks the key, and units below those listed are dropped: 3725 gives
    // the hour key with "1" and "2", without its 5 seconds.
    if (t >= oneWeek)
        return {"str.time.next.w", {Decimal(hms.weeks), Decimal(hms.days), Decimal(hms.hours)}};
    if (t >= oneDay)
        return {"str.time.next.d", {Decimal(hms.days), Decimal(hms.hours), Decimal(hms.minutes)}};
    if (t >= oneHour)
        return {"str.time.next.h", {Decimal(hms.hours), Decimal(hms.minutes)}};
    if (t >= oneMinute)
        return {"str.time.next.m", {Decimal(hms.minutes), Decimal(hms.seconds)}};
    return {"str.time.next.s", {Decimal(hms.seconds)}};
}

void TimeManager::Initialize()
{
    if (_initialized)
        return;
    // Set before the query starts, because with no servers the whole update, event included,
    // finishes inside the next call.
    _initialized = true;
    UpdateServerTimeStamp();
}

void TimeManager::UpdateServerTimeStamp()
{
    // Stays set until ProcessServerTime runs, so regaining focus during a query does not start a
    // second one.
    if (_updating)
        return;
    _updating = true;
    const NtpSettings& settings = NtpSettings::Instance();
    const Readings& readings = CurrentReadings();
    // Clamped before narrowing: a configured 70000 becomes 65535, where a bare cast would wrap it
    // to 4464.
    const auto port = readings.servers ? readings.port : static_cast<std::uint16_t>(std::clamp<std::int32_t>(settings.port(), 1, 65535));
    const std::vector<std::string> servers = readings.servers.value_or(settings.servers());
    // Nothing to ask (a browser has no UDP): no correction, at once.
    if (servers.empty()) {
        ProcessServerTime(QueryOutcome{});
        return;
    }
    try {
        // Detached, so a name lookup that hangs never holds up quitting; the worker owns
        // everything it touches, and the future is the only thing it shares.
        auto promise = std::make_shared<std::promise<QueryOutcome>>();
        _query = promise->get_future().share();
        _queryStartedAt = DeviceUnixUtc();
        // The answer wakes a window that sleeps between frames.
        std::shared_ptr<Engine::WakeSignal> wake;
        // A headless run waits for the answer before its time moves on.
        auto ticket = std::make_shared<Engine::PendingWork::Ticket>();
        if (Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull()) {
            wake = runtime->wakeSignal();
            *ticket = runtime->pendingWork()->Begin("the time query");
        }
        std::thread([promise, servers, port, resolve = readings.resolver, wake, ticket] {
            try {
                // An exception leaving a thread would end the process, so it is stored in the
                // promise instead and rethrown by get() in Update.
                promise->set_value(RunQuery(servers, port, resolve));
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
            if (wake)
                wake->Wake();
            // Ended only after the promise is filled, so a run that waits on the ticket finds the
            // answer ready.
            ticket->End();
        }).detach();
    } catch (const std::exception& error) {
        Log::Error(std::string("[TimeManager] the time query could not start: ") + error.what());
        ProcessServerTime(QueryOutcome{});
    }
}

TimeManager::QueryOutcome TimeManager::RunQuery(const std::vector<std::string>& servers, std::uint16_t port,
                                                const Platform::NtpClient::Resolver& resolve)
{
    // Worker thread: touches nothing but its arguments and its result.
    QueryOutcome outcome;
    // Servers are asked in list order and the first answer wins. Failures of those before it are
    // kept and still logged.
    for (const std::string& server : servers) {
        const auto reply = Platform::NtpClient::Query(server, port, std::chrono::milliseconds(SERVER_TIMEOUT), resolve);
        if (reply.millisecondsSince1900) {
            outcome.serverUnixSeconds = Platform::NtpClient::UnixSecondsFromNtpMilliseconds(*reply.millisecondsSince1900);
            // Taken here because the main thread may pick the answer up much later;
            // ProcessServerTime subtracts that wait.
            outcome.receivedAt = std::chrono::steady_clock::now();
            break;
        }
        (reply.refused ? outcome.refusals : outcome.notes).push_back("[TimeManager] " + reply.error);
    }
    return outcome;
}

void TimeManager::Update()
{
    if (!_query.valid()) {
        Sleep(); // a query's worker wakes the frames for its answer
        return;
    }
    if (_query.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // The worker is left to finish on its own; its answer is no longer awaited.
        const std::int64_t waited = DeviceUnixUtc() - _queryStartedAt;
        // After 4 seconds the frame sleeps for the remaining 6. A negative wait means the device
        // clock was set back, and counts as expired.
        if (waited >= 0 && waited < kQueryDeadlineSeconds) {
            SleepFor(static_cast<double>(kQueryDeadlineSeconds - waited));
            return;
        }
        // Dropping a future made from a promise does not block, and the worker's own promise keeps
        // the shared state alive.
        _query = {};
        Log::Error("[TimeManager] the time query was not answered within " + std::to_string(kQueryDeadlineSeconds)
                   + " s; the device clock is used until the next one");
        ProcessServerTime(QueryOutcome{});
        return;
    }
    QueryOutcome outcome;
    // Emptied before processing, since a listener of the update event may start a new query, which
    // must not be overwritten.
    const auto query = std::exchange(_query, {});
    try {
        outcome = query.get();
    } catch (const std::exception& error) {
        Log::Error(std::string("[TimeManager] the time query failed: ") + error.what());
    }
    // Also reached with an empty outcome after an exception, so _updating is cleared and later
    // queries can start.
    ProcessServerTime(outcome);
}

void TimeManager::ProcessServerTime(const QueryOutcome& outcome)
{
    for (const std::string& note : outcome.notes)
        Log::Warning(note);
    for (const std::string& refusal : outcome.refusals)
        Log::Error(refusal);
    const std::int64_t deviceNow = DeviceUnixUtc();
    std::optional<Anchor> anchor;
    if (outcome.serverUnixSeconds && *outcome.serverUnixSeconds > 0) {
        _serverTimestamp = Int32Math::Clamp(*outcome.serverUnixSeconds);
        // The device reading that belongs to the reply: now, less the time the reply waited for this frame.
        const auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - outcome.receivedAt).count();
        // With an answer of 1010, a device time of 1003 and a wait of 2, the device reading is
        // 1001 and the offset 9. The anchor moves back by the same 2 seconds, so the time now is
        // 1012 either way.
        _deviceTimestamp = Int32Math::Clamp(deviceNow - waited);
        anchor = Anchor{*outcome.serverUnixSeconds, SteadySeconds() - static_cast<double>(waited)};
    } else {
        // No server answered: no correction.
        _serverTimestamp = Int32Math::Clamp(deviceNow);
        _deviceTimestamp = Int32Math::Clamp(deviceNow);
    }

    // The stored time only moves forward; a missing entry reads as 0 and is filled the first time.
    if (SecurePrefs::GetInt(kRealNtpServerTime) < _serverTimestamp) {
        SecurePrefs::SetInt(kRealNtpServerTime, _serverTimestamp);
        SecurePrefs::Save();
    }
    Readings& readings = ReadingsToChange();
    // Widened to 64 bits first, so the subtraction cannot overflow.
    readings.serverTimeDelta = Int32Math::Clamp(std::int64_t(_serverTimestamp) - _deviceTimestamp);
    // An empty anchor replaces an earlier one, so a failed query puts the time back on the device
    // clock.
    readings.anchor = anchor;
    // Must precede the loop below, or ResetTimeStampForKey would queue the keys again instead of
    // stamping them.
    _updated = true;
    _updating = false;
    const auto queued = std::move(_delayedResetKeys);
    _delayedResetKeys.clear();
    for (const std::string& key : queued)
        ResetTimeStampForKey(key);
    // Raised last, so listeners see the new time and the stamps already written.
    OnTimeManagerUpdated.Raise();
}

void TimeManager::ResetTimeStampForKey(const std::string& key)
{
    if (!IsReady()) {
        _delayedResetKeys.push_back(key);
        return;
    }
    SecurePrefs::SetInt(GetKeyForTimeStamp(key), UnixUtcNow());
    SecurePrefs::Save();
}

std::int32_t TimeManager::GetElapsedTimeForKey(std::string_view key) const
{
    if (!IsReady())
        return 0;
    const std::string stampKey = GetKeyForTimeStamp(key);
    // A key never stamped counts as stamped in 1970, so FireTimeForKey gives 0 for ordinary
    // intervals.
    if (!SecurePrefs::HasKey(stampKey))
        return Int32Math::Clamp(DeviceUnixUtc());
    return Int32Math::Clamp(std::int64_t(UnixUtcNow()) - SecurePrefs::GetInt(stampKey));
}

void TimeManager::ShiftTimestampForKey(std::string_view key, std::int32_t interval)
{
    const std::string stampKey = GetKeyForTimeStamp(key);
    // A key without a stamp is left alone. Shifting a stamp of 1000 by -300 makes it 700, which
    // adds 300 to the elapsed time. The change is not flushed here.
    if (SecurePrefs::HasKey(stampKey))
        SecurePrefs::SetInt(stampKey, Int32Math::Clamp(std::int64_t(SecurePrefs::GetInt(stampKey)) + interval));
}

std::int32_t TimeManager::FireTimeForKey(std::string_view key, std::int32_t interval) const
{
    const std::int32_t elapsed = GetElapsedTimeForKey(key);
    // A stamp later than now gives the full interval, never more. For 3600, an elapsed -50 gives
    // 3600, 600 gives 3000 and 4000 gives 0.
    if (elapsed < 0)
        return interval;
    if (elapsed < interval)
        return interval - elapsed;
    return 0;
}

std::string TimeManager::GetKeyForTimeStamp(std::string_view key) { return std::string(kDeviceTimestamp) + std::string(key); }

std::uint32_t TimeManager::SwapEndianness(std::uint64_t x)
{
    // The upper 32 bits are dropped, then the four bytes are reversed: 0x11223344 becomes
    // 0x44332211.
    const auto low = static_cast<std::uint32_t>(x);
    return ((low & 0x000000FFu) << 24) | ((low & 0x0000FF00u) << 8) | ((low & 0x00FF0000u) >> 8) | ((low & 0xFF000000u) >> 24);
}

void TimeManager::OnApplicationFocus(bool hasFocus)
{
    // Focus gained before Initialize is ignored, so the first query is left to Initialize.
    if (_initialized && hasFocus)
        UpdateServerTimeStamp();
}
