/*
 * Converts SavesData to JSON text and back. Both directions go through VisitSaves, which hands
 * four nested sections to a visitor: Writer copies each field into an ordered JSON object, and
 * Reader fills the same field from a parsed one. Reading starts from default values and replaces
 * only what it can read, so one bad field does not cost the rest of the save. Members that cannot
 * be read are listed by path in the caller's problems. Only types and numeric ranges are checked
 * here, not whether values make sense to the game.
 */
#include "game/progress/SavesData.h"

#include "game/progress/Int32Math.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// The stored fields of each record, in their stored order. The writer and the reader both
// walk these lists, so the two can never disagree on a name or the order.
template <class Visitor, class Record>
void VisitSettings(Visitor& v, Record& s)
{
    v("muteSound", s.muteSound);
    v("muteMusic", s.muteMusic);
    v("muteHaptic", s.muteHaptic);
    v("muteNotifications", s.muteNotifications);
    v("avatarChosen", s.avatarChosen);
    v("avatarIconIndex", s.avatarIconIndex);
    v("avatarBgIndex", s.avatarBgIndex);
    v("avatarFrameIndex", s.avatarFrameIndex);
}

// Record is deduced as const when writing and non-const when reading, which lets one list serve
// both. The strings are the stored keys: changing one makes existing saves fall back to the
// default for that field.
template <class Visitor, class Record>
void VisitGame(Visitor& v, Record& g)
{
    v("tutorialState", g.tutorialState);
    v("userAvatarId", g.userAvatarId);
    v("levelIndex", g.levelIndex);
    v("hintsCount", g.hintsCount);
    v("userIqIncrement", g.userIqIncrement);
    v("dailyLevels", g.dailyLevels);
    v("dailyLevelsIncrement", g.dailyLevelsIncrement);
    v("dayTimestamp", g.dayTimestamp);
    v("liveAddTimestamp", g.liveAddTimestamp);
    v("livesCount", g.livesCount);
    v("freeHintsClaimed", g.freeHintsClaimed);
    v("failedLevels", g.failedLevels);
    v("avatarsStates", g.avatarsStates);
    v("attemptsNumber", g.attemptsNumber);
    v("lastLevelName", g.lastLevelName);
    v("lastUserIQLevel", g.lastUserIQLevel);
    v("freeReviveUsed", g.freeReviveUsed);
}

template <class Visitor, class Record>
void VisitGameplay(Visitor& v, Record& g)
{
    v("levelName", g.levelName);
    v("mistakes", g.mistakes);
    v("time", g.time);
    v("cellsStates", g.cellsStates);
}

template <class Visitor, class Record>
void VisitStatistics(Visitor& v, Record& s)
{
    v("firstTryWins", s.firstTryWins);
    v("levelsCompleted", s.levelsCompleted);
    v("wordsSolved", s.wordsSolved);
    v("lettersSolved", s.lettersSolved);
    v("daysCompleted", s.daysCompleted);
    v("monthsCompleted", s.monthsCompleted);
    v("eventLevelsCompleted", s.eventLevelsCompleted);
    v("eventChaptersCompleted", s.eventChaptersCompleted);
    v("bestTime", s.bestTime);
    v("averageTime", s.averageTime);
    v("currentWinStreak", s.currentWinStreak);
    v("longestWinStreak", s.longestWinStreak);
}

// Each section is reached through Nested, which gives the lambda a fresh visitor bound to that
// section's own object.
template <class Visitor, class Data>
void VisitSaves(Visitor& v, Data& saves)
{
    v.Nested("settingsSaves", saves.settingsSaves, [](Visitor& inner, auto& r) { VisitSettings(inner, r); });
    v.Nested("gameSaves", saves.gameSaves, [](Visitor& inner, auto& r) { VisitGame(inner, r); });
    v.Nested("gameplaySaves", saves.gameplaySaves, [](Visitor& inner, auto& r) { VisitGameplay(inner, r); });
    v.Nested("statisticsSaves", saves.statisticsSaves, [](Visitor& inner, auto& r) { VisitStatistics(inner, r); });
}

// Picks the JSON form by overload on the field's type, so a field of a new type needs an overload
// here and one in Reader. It keeps a reference to the output object, which must outlive it.
class Writer {
public:
    explicit Writer(OrderedJson& out) : _out(out) {}

    void operator()(const char* name, bool value) { _out[name] = value; }
    void operator()(const char* name, std::int32_t value) { _out[name] = value; }
    // JSON has no NaN or infinity; such a time would read back as a bad member.
    void operator()(const char* name, float value) { _out[name] = std::isfinite(value) ? value : 0.0f; }
    void operator()(const char* name, const std::string& value) { _out[name] = value; }
    // Stored as its number, so renumbering the enumerators would change the meaning of existing
    // saves.
    void operator()(const char* name, TutorialState value) { _out[name] = static_cast<std::int32_t>(value); }
    void operator()(const char* name, const std::vector<std::string>& values) { _out[name] = values; }
    void operator()(const char* name, const std::vector<std::int32_t>& values) { _out[name] = values; }
    void operator()(const char* name, const std::vector<AvatarState>& values)
    {
        // Starts as an explicit array so that an empty list is written as [] and not as null,
        // which Reader would treat as missing.
        OrderedJson list = OrderedJson::array();
        for (const AvatarState& state : values)
            list.push_back(OrderedJson{{"id", state.id}, {"value", state.value}});
        _out[name] = std::move(list);
    }

    template <class Record, class Fields>
    void Nested(const char* name, const Record& record, Fields fields)
    {
        // An explicit object for the same reason: a section without fields would otherwise be
        // null.
        OrderedJson object = OrderedJson::object();
        Writer inner(object);
        fields(inner, record);
        // Moved only after fields has run, because inner writes into object by reference.
        _out[name] = std::move(object);
    }

private:
    OrderedJson& _out;
};

// Gives a value only if the JSON number is whole and fits in 32 bits; nothing is rounded or
// clamped. It serves both single fields and list elements.
std::optional<std::int32_t> ReadInt32(const Json& value)
{
    if (value.is_number_integer()) {
        // Large unsigned values are compared before any signed conversion: 18446744073709551615
        // read as int64 would become -1 and pass the range check.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            return number <= std::uint64_t(std::numeric_limits<std::int32_t>::max()) ? std::optional(static_cast<std::int32_t>(number)) : std::nullopt;
        }
        const auto number = value.get<std::int64_t>();
        return Int32Math::Fits(number) ? std::optional(static_cast<std::int32_t>(number)) : std::nullopt;
    }
    // A whole number written with a fraction part ("5.0") is still that number.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, which is undefined for values outside it. 5.5 and
        // 2147483648.0 are both refused.
        if (std::trunc(number) == number && number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

// Fills fields from one JSON object. Nested readers share the same problems list and extend the
// path, giving entries such as "gameSaves.avatarsStates[2]". The JSON and the list are held by
// reference and must outlive the reader.
class Reader {
public:
    Reader(const Json& in, std::string path, std::vector<std::string>& problems) : _in(in), _path(std::move(path)), _problems(problems) {}

    void operator()(const char* name, bool& field)
    {
        Read(name, [&](const Json& value) {
            // Strict on purpose of type: 0, 1 or "true" is reported and the field keeps its value.
            if (!value.is_boolean())
                return false;
            field = value.get<bool>();
            return true;
        });
    }

    void operator()(const char* name, std::int32_t& field)
    {
        Read(name, [&](const Json& value) {
            const auto number = ReadInt32(value);
            // Assigned only on success, so a refused number leaves the default in place.
            if (number)
                field = *number;
            return number.has_value();
        });
    }

    void operator()(const char* name, float& field)
    {
        Read(name, [&](const Json& value) {
            if (!value.is_number())
                return false;
            const double number = value.get<double>();
            // Checked as a double first, since narrowing a value beyond float's range is
            // undefined. Integers are accepted too, so 12 reads as 12.0.
            if (std::abs(number) > double(std::numeric_limits<float>::max()))
                return false;
            field = static_cast<float>(number);
            return true;
        });
    }

    void operator()(const char* name, std::string& field)
    {
        Read(name, [&](const Json& value) {
            if (!value.is_string())
                return false;
            field = value.get<std::string>();
            return true;
        });
    }

    void operator()(const char* name, TutorialState& field)
    {
        // Starts from the field's present value, so a missing or unreadable member casts back to
        // the same state.
        std::int32_t number = static_cast<std::int32_t>(field);
        (*this)(name, number);
        field = static_cast<TutorialState>(number);
    }

    void operator()(const char* name, std::vector<std::string>& field)
    {
        ReadList(name, field, [](const Json& value) -> std::optional<std::string> {
            return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
        });
    }

    void operator()(const char* name, std::vector<std::int32_t>& field) { ReadList(name, field, ReadInt32); }

    // An entry needs a string id and a whole-number value; if either is absent or wrong, the entry
    // is left out and reported by its index.
    void operator()(const char* name, std::vector<AvatarState>& field)
    {
        ReadList(name, field, [](const Json& value) -> std::optional<AvatarState> {
            if (!value.is_object())
                return std::nullopt;
            const auto id = value.find("id");
            const auto number = value.find("value");
            if (id == value.end() || !id->is_string() || number == value.end())
                return std::nullopt;
            const auto count = ReadInt32(*number);
            if (!count)
                return std::nullopt;
            return AvatarState(id->get<std::string>(), *count);
        });
    }

    template <class Record, class Fields>
    void Nested(const char* name, Record& record, Fields fields)
    {
        Read(name, [&](const Json& value) {
            // A section that is not an object is reported once under its own name, and all its
            // fields keep their defaults.
            if (!value.is_object())
                return false;
            Reader inner(value, _path + name + ".", _problems);
            fields(inner, record);
            return true;
        });
    }

private:
    // A missing or null member keeps its default quietly; one that cannot be read is a problem.
    template <class Apply>
    void Read(const char* name, Apply apply)
    {
        // The callback returns false to have the member reported, and must leave the field
        // untouched when it does.
        const auto member = _in.find(name);
        if (member == _in.end() || member->is_null())
            return;
        if (!apply(*member))
            _problems.push_back(_path + name);
    }

    // Bad elements are skipped one by one: ["a", 3, "b"] reads as "a", "b" and reports index 1.
    // Indexes in the reports are positions in the stored list, not in the result.
    template <class Element, class Convert>
    void ReadList(const char* name, std::vector<Element>& field, Convert convert)
    {
        Read(name, [&](const Json& value) {
            if (!value.is_array())
                return false;
            // Cleared only once the value is known to be an array, so any other type keeps the
            // default list.
            field.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (auto element = convert(value[i]))
                    field.push_back(std::move(*element));
                else
                    _problems.push_back(_path + name + "[" + std::to_string(i) + "]");
            }
            // True even when elements were skipped, because they have already been reported
            // singly.
            return true;
        });
    }

    const Json& _in;
    std::string _path;
    std::vector<std::string>& _problems;
};
} // namespace

std::string SavesData::ToJson() const
{
    OrderedJson out = OrderedJson::object();
    Writer writer(out);
    VisitSaves(writer, *this);
    // Written compactly on one line, with non-ASCII text left as it is. The replace handler
    // substitutes invalid UTF-8, which would otherwise make dump throw and lose the whole save.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Problems are appended, so entries the caller already had remain. Text that is not a JSON object
// adds one problem and returns a default SavesData.
SavesData SavesData::FromJson(std::string_view text, std::vector<std::string>& problems)
{
    SavesData saves;
    // The final false turns parse exceptions off; a syntax error gives a discarded value instead,
    // tested next.
    const Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        problems.push_back("the text is not valid JSON");
        return saves;
    }
    if (!parsed.is_object()) {
        problems.push_back("the text is not a JSON object");
        return saves;
    }
    // The empty path makes top-level members appear in problems under their bare names.
    Reader reader(parsed, "", problems);
    VisitSaves(reader, saves);
    return saves;
}
