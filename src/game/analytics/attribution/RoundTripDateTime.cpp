/*
 * Converts between an instant in Unix seconds and its round-trip text. ToText shifts a local time
 * by its offset to get the clock reading, then splits that into a date and a time of day. FromText
 * checks the fixed columns, rebuilds the clock reading and takes the offset off again. Text it
 * can't accept comes back as nullopt, which from_json turns into an exception.
 */
#include "game/analytics/attribution/RoundTripDateTime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace Ads::Data {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Floor division, for instants before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly count decimal digits starting at at; a sign, a space or a text that ends too early
// gives nullopt, so callers may ask for columns past the end.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

RoundTripDateTime RoundTripDateTime::Utc(std::int64_t unixSeconds)
{
    RoundTripDateTime time;
    time._unixSeconds = unixSeconds;
    time._kind = Kind::Utc;
    return time;
}

RoundTripDateTime RoundTripDateTime::Local(std::int64_t unixSeconds, std::int32_t offsetSeconds)
{
    RoundTripDateTime time;
    time._unixSeconds = unixSeconds;
    time._kind = Kind::Local;
    time._offsetSeconds = offsetSeconds;
    return time;
}

std::string RoundTripDateTime::ToText() const
{
    using namespace std::chrono;
    const std::int64_t wall = _unixSeconds + (_kind == Kind::Local ? _offsetSeconds : 0);
    // Rounding down keeps the remainder within 0 to 86399: a wall of -1 gives day -1 and second
    // 86399, which prints as 1969-12-31T23:59:59.
    const std::int64_t days = FloorDiv(wall, kSecondsPerDay);
    const std::int64_t second = wall - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.0000000", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60));
    std::string result = text;
    if (_kind == Kind::Utc) {
        result += 'Z';
    } else if (_kind == Kind::Local) {
        // The sign is written apart, so the division works on the magnitude: -5400 becomes 90
        // minutes and prints as -01:30.
        const std::int32_t minutes = (_offsetSeconds < 0 ? -_offsetSeconds : _offsetSeconds) / 60;
        char offset[16];
        std::snprintf(offset, sizeof offset, "%c%02d:%02d", _offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
        result += offset;
    }
    return result;
}

std::optional<RoundTripDateTime> RoundTripDateTime::FromText(std::string_view text)
{
    using namespace std::chrono;
    const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // The digit checks come first: seconds found at columns 17 and 18 prove that the text has at
    // least 19 characters, so the separators can then be indexed.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // Two digits alone would admit a date such as 2026-02-30; it is refused here, before the days
    // are counted.
    if (!date.ok())
        return std::nullopt;
    std::size_t at = 19;
    // Fractions of a second are read and dropped: the record keeps whole seconds.
    if (at < text.size() && text[at] == '.') {
        std::size_t end = at + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        if (end == at + 1)
            return std::nullopt;
        at = end;
    }
    const std::int64_t wall = static_cast<std::int64_t>(sys_days{date}.time_since_epoch().count()) * kSecondsPerDay + *hour * 3600 + *minute * 60 + *second;
    const std::string_view zone = text.substr(at);
    // With no suffix the kind stays Unspecified and the clock reading is stored as if it were UTC.
    if (zone.empty()) {
        RoundTripDateTime time;
        time._unixSeconds = wall;
        return time;
    }
    if (zone == "Z")
        return Utc(wall);
    const auto offsetHours = Digits(zone, 1, 2), offsetMinutes = Digits(zone, 4, 2);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !offsetHours || !offsetMinutes || *offsetMinutes > 59)
        return std::nullopt;
    // A local clock reads UTC plus its offset: +01:00 gives 3600, so 13:00 on the clock is stored
    // as the instant 12:00 UTC.
    const std::int32_t offset = (zone[0] == '-' ? -1 : 1) * (*offsetHours * 3600 + *offsetMinutes * 60);
    return Local(wall - offset, offset);
}

void from_json(const nlohmann::json& json, RoundTripDateTime& time)
{
    const auto read = json.is_string() ? RoundTripDateTime::FromText(json.get<std::string>()) : std::nullopt;
    if (!read)
        throw std::invalid_argument("not a round-trip date-time: " + json.dump());
    time = *read;
}

} // namespace Ads::Data
