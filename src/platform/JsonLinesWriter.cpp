/*
 * Makes the text of one log line: the time it was handed in, in UTC, then the members of its
 * content in their order.
 */
#include "platform/JsonLinesWriter.h"

#include <cstdio>
#include <ctime>

namespace Platform {

std::string JsonLinesWriter::TimeText(std::chrono::system_clock::time_point time)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char fraction[8];
    // Three padded digits keep the width fixed: 1005 ms after the epoch is second 1 and ".005Z".
    std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(milliseconds % 1000));
    return std::string(text, length) + fraction;
}

std::string JsonLinesWriter::LineText(const Line& line)
{
    nlohmann::ordered_json text{{"time", TimeText(line.time)}};
    // A member itself called "time" replaces the stamp's value but stays in first place.
    for (const auto& [key, value] : line.content.items())
        text[key] = value;
    // Text that is not valid UTF-8 comes out with replacement characters rather than not at all.
    return text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Platform
