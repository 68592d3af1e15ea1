// Feeds arbitrary bytes to the level reader, compares its verdict with a reading
// of the same bytes as a whole JSON document, and plays whatever it accepts to
// the end, under AddressSanitizer and UndefinedBehaviorSanitizer (clang's libFuzzer).

#include "engine/JsonReader.h"
#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/PuzzleModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

// The rules of a level file applied to a parsed document, member by member in
// the record's order: the reader must agree with this on every input. Null is a
// missing member; a member of the wrong kind that has a default takes it, with a warning.
std::optional<GlyphicaLevel> ReadThroughDocument(std::string_view text, std::string& error,
                                                 std::vector<std::string>& warnings)
{
    const auto read = Engine::JsonReader::Read(text, error);
    if (!read)
        return std::nullopt;
    const Json& document = *read;
    if (!document.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    GlyphicaLevel level;
    // False when the member is refused; a wrong member with a default is reset and noted.
    const auto judge = [&](const char* member, bool hasDefault, const std::string& what, auto reset) {
        const std::string problem = std::string("'") + member + "'" + what;
        if (!hasDefault) {
            error = problem;
            return false;
        }
        warnings.push_back(problem + "; read as missing");
        reset();
        return true;
    };
    const auto integer = [&](const char* member, bool hasDefault, std::int32_t& out) {
        const auto found = document.find(member);
        if (found == document.end() || found->is_null())
            return true;
        if (found->is_number_unsigned() && found->get<std::uint64_t>() <= INT32_MAX) {
            out = static_cast<std::int32_t>(found->get<std::uint64_t>());
            return true;
        }
        if (found->is_number_integer() && !found->is_number_unsigned() && found->get<std::int64_t>() >= INT32_MIN
            && found->get<std::int64_t>() <= INT32_MAX) {
            out = static_cast<std::int32_t>(found->get<std::int64_t>());
            return true;
        }
        return judge(member, hasDefault, " is not a 32-bit integer", [&] { out = 0; });
    };
    const auto text_member = [&](const char* member, std::string& out) {
        const auto found = document.find(member);
        if (found == document.end() || found->is_null())
            return true;
        if (!found->is_string())
            return judge(member, true, " is not a string", [&] { out.clear(); });
        out = found->get<std::string>();
        return true;
    };
    const auto texts_member = [&](const char* member, bool hasDefault, std::vector<std::string>& out) {
        const auto found = document.find(member);
        if (found == document.end() || found->is_null())
            return true;
        if (!found->is_array())
            return judge(member, hasDefault, " is not an array", [&] { out.clear(); });
        for (const Json& entry : *found) {
            if (!entry.is_string())
                return judge(member, hasDefault, " holds an entry that is not a string", [&] { out.clear(); });
            out.push_back(entry.get<std::string>());
        }
        return true;
    };
    if (!integer("size", false, level.size) || !integer("seed", true, level.seed) || !text_member("quote", level.quote)
        || !text_member("author", level.author) || !text_member("description", level.description)
        || !texts_member("solution", false, level.solution) || !texts_member("puzzle", false, level.puzzle)
        || !texts_member("secrets", true, level.secrets))
        return std::nullopt;
    return level;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> warnings;
    const auto level = GlyphicaLevel::FromJson(text, error, &warnings);
    std::string referenceError;
    std::vector<std::string> referenceWarnings;
    const auto reference = ReadThroughDocument(text, referenceError, referenceWarnings);
    if (reference) {
        // Past the reading, the record's own checks decide; an accepted level must match.
        if (level && (!(*level == *reference) || warnings != referenceWarnings))
            std::abort();
    } else if (level || error != referenceError) {
        std::abort();
    }
    if (!level) {
        // Every refusal carries the reason the loader logs.
        if (error.empty())
            std::abort();
        return 0;
    }

    // What a record writes, it reads back unchanged.
    std::string again;
    const auto copy = GlyphicaLevel::FromJson(level->json(), again);
    if (!copy || !(*copy == *level))
        std::abort();

    PuzzleModel model(*level);
    model.InitializeKeyStates();
    // The input's bytes double as a saved cellsStates array.
    std::vector<int> saved;
    for (std::size_t k = 0; k < std::min(size, model.cells().size()); ++k)
        saved.push_back(data[k] & 1);
    model.Restore(saved);
    model.ActivateFirst();

    // Type a wrong and then the right letter into every cell the cursor reaches.
    for (std::size_t guard = 0; guard < model.cells().size() && model.activeCell() >= 0; ++guard) {
        model.KeyLeftPressed();
        model.KeyRightPressed();
        if (model.activeCell() < 0)
            break;
        // "#" is right where a level's answer is "#", and may solve the last open cell.
        model.KeyPressed("#");
        if (model.activeCell() < 0)
            break;
        model.KeyPressed(model.cells()[static_cast<std::size_t>(model.activeCell())].letter());
    }
    // What is left (locked, or typed right but moved past) is solved as hints would.
    for (std::size_t k = 0; k < model.cells().size(); ++k)
        if (!model.cells()[k].solved())
            model.SolveCellWithIndex(static_cast<int>(k), false);
    if (!model.CheckIfLevelSolved())
        std::abort();
    return 0;
}
