#include "game/puzzle/model/GlyphicaLevel.h"

#include "engine/JsonReader.h"
#include "game/puzzle/model/PuzzleCell.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <utility>

namespace {

using Json = nlohmann::json;

// Reads a level file straight into the record, without building a document
// first (every string of a document is its own allocation). Errors follow the
// member order of the record, and the last of repeated members wins, as a
// document would have it.
class LevelReader {
    static constexpr int kMemberCount = 8;
    static constexpr const char* kMembers[kMemberCount] = {"size",     "seed",   "quote",  "author",
                                                          "description", "solution", "puzzle", "secrets"};
    // Without a width, answers or starting entries there is no level to fall back to.
    static bool HasDefault(int member) { return member != 0 && member != 5 && member != 6; }

public:
    explicit LevelReader(GlyphicaLevel& level) : _level(level) {}

    // The first problem, or empty when the level was read. A member of the wrong kind
    // that has a sane default takes it, with a line in `warnings`.
    std::string Read(std::string_view text, std::vector<std::string>& warnings)
    {
        std::string refused;
        if (!Engine::JsonReader::Read<Json>(text, *this, refused))
            return refused;
        if (_notObject)
            return "not a JSON object";
        for (int k = 0; k < kMemberCount; ++k) {
            if (_errors[k].empty())
                continue;
            if (!HasDefault(k))
                return _errors[k];
            warnings.push_back(_errors[k] + "; read as missing");
            ResetMember(k);
        }
        return {};
    }

    // Null is a missing member (and a wrong entry inside a list).
    bool null()
    {
        if (_depth != 1 || _member < 0)
            return Scalar();
        ResetMember(_member);
        Clear();
        return true;
    }
    bool boolean(bool) { return Scalar(); }
    bool number_integer(Json::number_integer_t value) { return Integer(value >= INT32_MIN && value <= INT32_MAX, value); }
    bool number_unsigned(Json::number_unsigned_t value)
    {
        const bool fits = value <= static_cast<std::uint64_t>(INT32_MAX);
        return Integer(fits, fits ? static_cast<std::int64_t>(value) : 0);
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(); }
    bool binary(Json::binary_t&) { return Scalar(); }

    bool string(Json::string_t& value)
    {
        if (_depth == 2 && _texts) {
            _texts->push_back(std::move(value));
            return true;
        }
        if (_depth == 1 && _text) {
            *_text = std::move(value);
            Clear();
            return true;
        }
        return Scalar();
    }

    bool start_object(std::size_t)
    {
        if (_depth == 0) {
            _depth = 1;
            return true;
        }
        Nested();
        return true;
    }

    bool start_array(std::size_t)
    {
        if (_depth == 1 && _textsMember) {
            _texts = _textsMember;
            _texts->clear();
            Clear();
            ++_depth;
            return true;
        }
        Nested();
        return true;
    }

    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool key(Json::string_t& name)
    {
        if (_depth != 1)
            return true;
        _member = -1;
        _number = nullptr;
        _text = nullptr;
        _textsMember = nullptr;
        for (int k = 0; k < kMemberCount; ++k)
            if (name == kMembers[k])
                _member = k;
        switch (_member) {
        case 0: _number = &_level.size; break;
        case 1: _number = &_level.seed; break;
        case 2: _text = &_level.quote; break;
        case 3: _text = &_level.author; break;
        case 4: _text = &_level.description; break;
        case 5: _textsMember = &_level.solution; break;
        case 6: _textsMember = &_level.puzzle; break;
        case 7: _textsMember = &_level.secrets; break;
        default: break;
        }
        return true;
    }

    void ResetMember(int member)
    {
        switch (member) {
        case 0: _level.size = 0; break;
        case 1: _level.seed = 0; break;
        case 2: _level.quote.clear(); break;
        case 3: _level.author.clear(); break;
        case 4: _level.description.clear(); break;
        case 5: _level.solution.clear(); break;
        case 6: _level.puzzle.clear(); break;
        case 7: _level.secrets.clear(); break;
        default: break;
        }
    }

    bool parse_error(std::size_t, const std::string&, const Json::exception&) { return false; }

private:
    bool Integer(bool fits, std::int64_t value)
    {
        if (_depth == 1 && _number && fits) {
            *_number = static_cast<std::int32_t>(value);
            Clear();
            return true;
        }
        return Scalar();
    }

    // A value of the wrong kind for the member it belongs to.
    bool Scalar()
    {
        if (_depth == 0)
            _notObject = true;
        else if (_depth == 2 && _texts)
            Fail(" holds an entry that is not a string");
        else if (_depth == 1)
            Mismatch();
        return true;
    }

    // An array or object opens: of the wrong kind wherever a scalar would be.
    void Nested()
    {
        Scalar();
        ++_depth;
    }

    bool End()
    {
        --_depth;
        if (_depth == 1)
            _texts = nullptr;
        return true;
    }

    void Mismatch()
    {
        if (_number)
            Fail(" is not a 32-bit integer");
        else if (_text)
            Fail(" is not a string");
        else if (_textsMember)
            Fail(" is not an array");
    }

    void Fail(const char* what)
    {
        if (_member >= 0 && _errors[_member].empty())
            _errors[_member] = std::string("'") + kMembers[_member] + "'" + what;
    }

    // A valid value replaces an earlier bad one of the same member.
    void Clear()
    {
        if (_member >= 0)
            _errors[_member].clear();
    }

    GlyphicaLevel& _level;
    int _depth = 0;
    int _member = -1;
    std::int32_t* _number = nullptr;
    std::string* _text = nullptr;
    std::vector<std::string>* _textsMember = nullptr;
    std::vector<std::string>* _texts = nullptr; // the array being filled, at depth 2
    std::string _errors[kMemberCount];
    bool _notObject = false;
};

} // namespace

GlyphicaLevel::GlyphicaLevel(std::int32_t size, std::int32_t seed, std::string quote, std::string author,
                             std::string description, std::vector<std::string> solution,
                             std::vector<std::string> puzzle, std::vector<std::string> secrets)
    : size(size), seed(seed), quote(std::move(quote)), author(std::move(author)), description(std::move(description)),
      solution(std::move(solution)), puzzle(std::move(puzzle)), secrets(std::move(secrets))
{
}

std::optional<GlyphicaLevel> GlyphicaLevel::FromJson(std::string_view text, std::string& error,
                                                    std::vector<std::string>* warnings)
{
    GlyphicaLevel level;
    std::vector<std::string> ignored;
    // A "name" member is not read: the loader names the record after its resource.
    error = LevelReader(level).Read(text, warnings ? *warnings : ignored);
    if (!error.empty())
        return std::nullopt;

    // Negative seeds make the generator draw negative positions.
    if (level.seed < 0) {
        error = "'seed' is negative";
        return std::nullopt;
    }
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
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(level.size);
    if (level.solution.size() < cells) {
        error = "'solution' has " + std::to_string(level.solution.size()) + " entries for "
            + std::to_string(cells) + " cells";
        return std::nullopt;
    }
    error = level.WinnableError();
    if (!error.empty())
        return std::nullopt;
    return level;
}

std::string GlyphicaLevel::WinnableError() const
{
    const int rows = rowsCount();
    bool unsolved = false;
    bool open = false;
    for (int k = 0; k < rows * size; ++k) {
        const std::string& answer = solution[static_cast<std::size_t>(k)];
        PuzzleCell cell;
        cell.Initialize(k / size, k % size, answer, puzzle[static_cast<std::size_t>(k)]);
        if (cell.solved())
            continue;
        const std::string at = "cell " + std::to_string(k) + " (row " + std::to_string(k / size + 1) + ", column "
            + std::to_string(k % size + 1) + ")";
        // Gaps fill themselves; every other answer is typed on the A to Z keyboard.
        if (!cell.isSpace() && !(answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'Z'))
            return at + ": no key types its answer \"" + answer + "\"";
        const LockDirection sides = cell.lock().lockedDirections();
        const bool edge = (HasAnyDirection(sides, LockDirection::Top) && k / size == 0)
            || (HasAnyDirection(sides, LockDirection::Bottom) && k / size == rows - 1)
            || (HasAnyDirection(sides, LockDirection::Left) && k % size == 0)
            || (HasAnyDirection(sides, LockDirection::Right) && k % size == size - 1);
        if (edge)
            return at + ": locked on a side with no neighbour, so it never opens";
        unsolved = true;
        open = open || !cell.locked();
    }
    if (unsolved && !open)
        return "every cell still to solve is locked, so none can be typed";
    return {};
}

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
