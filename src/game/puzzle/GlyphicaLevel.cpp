/*
 * Turns JSON text into a checked level record and writes a record back out as JSON. FromJson reads
 * the members through small helpers that accept an absent member but refuse a wrong type, then
 * checks the values against one another. The first failure ends the work: its reason goes into
 * error and the caller gets nullopt, never a half-filled level. json() does not repeat those
 * checks.
 */
#include "game/puzzle/GlyphicaLevel.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

namespace {

using Json = nlohmann::json;

// True means "no objection", not "found": an absent member leaves out as it was, and it is for the
// caller to decide whether that value will do. A number written with a fraction, such as 5.0, is
// refused.
bool ReadInt(const Json& object, const char* member, std::int32_t& out, std::string& error)
{
    const auto found = object.find(member);
    if (found == object.end())
        return true;
    // Unsigned values are tested first because is_number_integer is true for them too. Reading a
    // huge one as int64_t could wrap it into range; here 2147483648 fails the limit and goes
    // straight to the error.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            out = static_cast<std::int32_t>(value);
            return true;
        }
    } else if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<std::int32_t>(value);
            return true;
        }
    }
    error = std::string("'") + member + "' is not a 32-bit integer";
    return false;
}

bool ReadText(const Json& object, const char* member, std::string& out, std::string& error)
{
    const auto found = object.find(member);
    if (found == object.end())
        return true;
    if (!found->is_string()) {
        error = std::string("'") + member + "' is not a string";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

// On a bad entry out keeps the strings read before it, so a caller must discard it on false, as
// FromJson does.
bool ReadTexts(const Json& object, const char* member, std::vector<std::string>& out, std::string& error)
{
    const auto found = object.find(member);
    if (found == object.end())
        return true;
    if (!found->is_array()) {
        error = std::string("'") + member + "' is not an array";
        return false;
    }
    out.reserve(found->size());
    for (const Json& entry : *found) {
        if (!entry.is_string()) {
            error = std::string("'") + member + "' holds an entry that is not a string";
            return false;
        }
        out.push_back(entry.get<std::string>());
    }
    return true;
}

} // namespace

// Takes the values as given, without FromJson's checks, and leaves name to be set separately.
GlyphicaLevel::GlyphicaLevel(std::int32_t size, std::int32_t seed, std::string quote, std::string author,
                             std::string description, std::vector<std::string> solution,
                             std::vector<std::string> puzzle, std::vector<std::string> secrets)
    : size(size), seed(seed), quote(std::move(quote)), author(std::move(author)), description(std::move(description)),
      solution(std::move(solution)), puzzle(std::move(puzzle)), secrets(std::move(secrets))
{
}

std::optional<GlyphicaLevel> GlyphicaLevel::FromJson(std::string_view text, std::string& error)
{
    // The last argument turns exceptions off: malformed text gives a discarded value, which has to
    // be tested before anything else is asked of the document.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GlyphicaLevel level;
    // A "name" member is not read: the loader names the record after its resource.
    if (!ReadInt(document, "size", level.size, error)
        || !ReadInt(document, "seed", level.seed, error) || !ReadText(document, "quote", level.quote, error)
        || !ReadText(document, "author", level.author, error)
        || !ReadText(document, "description", level.description, error)
        || !ReadTexts(document, "solution", level.solution, error)
        || !ReadTexts(document, "puzzle", level.puzzle, error)
        || !ReadTexts(document, "secrets", level.secrets, error))
        return std::nullopt;

    // Negative seeds make the generator draw negative positions.
    if (level.seed < 0) {
        error = "'seed' is negative";
        return std::nullopt;
    }
    // Also catches a level without a "size" if the default is not positive. It must come before
    // the cell count, where a negative size cast to size_t would become enormous.
    if (level.size <= 0) {
        error = "'size' is " + std::to_string(level.size) + ", not a positive width";
        return std::nullopt;
    }
    const int rows = level.rowsCount();
    if (rows < 1) {
        error = "'puzzle' has " + std::to_string(level.puzzle.size()) + " entries, less than one row of "
            + std::to_string(level.size);
        return std::nullopt;
    }
    // Both factors are known to be positive by now and are widened before multiplying, so the
    // product is not formed in 32-bit int.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(level.size);
    // The solution must cover the full rows: 3 rows of size 5 need 15 entries, so 14 are refused,
    // while extra entries pass.
    if (level.solution.size() < cells) {
        error = "'solution' has " + std::to_string(level.solution.size()) + " entries for "
            + std::to_string(cells) + " cells";
        return std::nullopt;
    }
    return level;
}

// Gives one line of text with the members in the order listed, which ordered_json preserves. The
// name is written although FromJson does not read it back, so a record that goes through both must
// be named again.
std::string GlyphicaLevel::json() const
{
    const nlohmann::ordered_json document{
        {"name", name},         {"size", size},         {"seed", seed},
        {"quote", quote},       {"author", author},     {"description", description},
        {"solution", solution}, {"puzzle", puzzle},     {"secrets", secrets},
    };
    // Replace rather than throw on text that is not UTF-8 (records built in code).
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}
