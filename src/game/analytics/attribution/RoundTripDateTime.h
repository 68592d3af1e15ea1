#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ads::Data {

// A date-time as the analytics record stores it, in the JSON library's
// round-trip text: "2026-01-31T12:00:00.0000000Z" for a UTC time,
// "2026-01-31T13:00:00.0000000+01:00" for a local one (with its offset), no
// suffix for one of unknown zone. Whole seconds.
class RoundTripDateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    // 0001-01-01T00:00:00, of unknown zone: a time never set.
    RoundTripDateTime() = default;
    static RoundTripDateTime Utc(std::int64_t unixSeconds);
    static RoundTripDateTime Local(std::int64_t unixSeconds, std::int32_t offsetSeconds);

    // The instant, in seconds since 1970 UTC (an unspecified zone is taken as UTC).
    std::int64_t UnixSeconds() const { return _unixSeconds; }
    Kind kind() const { return _kind; }
    std::int32_t offsetSeconds() const { return _offsetSeconds; }

    std::string ToText() const;
    static std::optional<RoundTripDateTime> FromText(std::string_view text);

    bool operator==(const RoundTripDateTime&) const = default;

private:
    std::int64_t _unixSeconds = -62135596800; // 0001-01-01T00:00:00
    Kind _kind = Kind::Unspecified;
    std::int32_t _offsetSeconds = 0;
};

template <class Json>
void to_json(Json& json, const RoundTripDateTime& time)
{
    json = time.ToText();
}

// Throws on text that is not a round-trip date-time, so the record is not read.
void from_json(const nlohmann::json& json, RoundTripDateTime& time);

} // namespace Ads::Data
