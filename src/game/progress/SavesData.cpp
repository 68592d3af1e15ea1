/*
 * Turns the player's progress into JSON text and back, and builds the brand-new record. One set of
 * Visit functions walks the fields in stored order, and four visitors give the walk its meaning:
 * Writer fills a JSON object, BrandNewWriter sets starting values, LaterMembers collects paths and
 * Reader copies from a parsed document. The field's type and the trailing arguments pick the
 * overload that handles it. Reading starts from a brand-new record and overwrites only what the
 * text holds in usable form, so whatever is skipped keeps its starting value.
 */
#include "game/progress/SavesData.h"

#include "engine/JsonReader.h"
#include "game/progress/GameConstants.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

namespace {
using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// The values a stored number may take, and the one a brand-new save starts with: 0, or
// the authored constant named. A stored number outside the range is brought to its nearer end.
struct Range {
    // A double holds each int32 exactly, so one Range type serves whole numbers and float seconds
    // alike.
    double min;
    double max;
    // Null means a start of 0. Otherwise the getter is called when a brand-new record is built,
    // not when the constants below are set up.
    std::int32_t (GameConstants::*brandNew)() const = nullptr;

    // Returns a copy, so kCount itself still starts at 0 for levelIndex while lastUserIQLevel gets
    // an authored start from the same range.
    Range Starting(std::int32_t (GameConstants::*authored)() const) const { return {min, max, authored}; }
};

constexpr double kInt32Max = std::numeric_limits<std::int32_t>::max();
// Kept as stored: nothing reads it.
constexpr Range kAnyInt32{std::numeric_limits<std::int32_t>::min(), kInt32Max};
// A count or a day or second stamp: never negative.
constexpr Range kStamp{0, kInt32Max};
// A count that grows with play: never negative, and far enough inside int32 that counting on never overflows.
constexpr Range kCount{0, 1'000'000'000};
// Lives and hints: shown on the screen; far more than play ever gathers.
constexpr Range kLives{0, 999};
constexpr Range kHints{0, 99'999};
constexpr Range kTutorial{0, static_cast<double>(TutorialState::Completed)};
// A cell state: open or solved.
constexpr Range kCell{0, 1};
// Levels count from 0, so the last valid one is the chapter size minus 1.
constexpr Range kEventLevel{0, EventLevelSaves::kLevelsInChapter - 1};
// The upper end is the largest float, so a bigger stored double is cut down before the cast to
// float, which could not hold it.
constexpr Range kSeconds{0, std::numeric_limits<float>::max()};
constexpr Range kTheme{0, static_cast<double>(SettingsSaves::Theme::Dark)};
constexpr Range kTextSize{0, static_cast<double>(SettingsSaves::TextSize::Larger)};

// Marks a member added after saves were first written: a save made before it has no such
// member, and that is no damage.
struct AddedLater {};
// Passed as the last argument, it selects another overload at compile time, so no visitor needs a
// run-time flag for it.
constexpr AddedLater kAddedLater{};

// The stored fields of each record, in their stored order, with the range of each number,
// the brand-new value where it is not 0, false or empty, and the members added later. The
// writer, the reader and the brand-new record all walk these lists, so they can never disagree.
template <class Visitor, class Record>
void VisitSettings(Visitor& v, Record& s)
{
    // The third argument is the brand-new value; flags without one start as false.
    v("muteSound", s.muteSound, true);
    v("muteMusic", s.muteMusic);
    v("muteHaptic", s.muteHaptic);
    v("muteNotifications", s.muteNotifications);
    // The false is spelled out because the overloads that take kAddedLater expect the starting
    // value before it.
    v("reduceMotion", s.reduceMotion, false, kAddedLater);
    v("theme", s.theme, kTheme, kAddedLater);
    v("textSize", s.textSize, kTextSize, kAddedLater);
    v("avatarChosen", s.avatarChosen);
    v("avatarIconIndex", s.avatarIconIndex, kAnyInt32);
    v("avatarBgIndex", s.avatarBgIndex, kAnyInt32);
    v("avatarFrameIndex", s.avatarFrameIndex, kAnyInt32);
}

template <class Visitor, class Record>
void VisitGame(Visitor& v, Record& g)
{
    v("tutorialState", g.tutorialState, kTutorial);
    v("userAvatarId", g.userAvatarId);
    v("levelIndex", g.levelIndex, kCount);
    // Only the brand-new record asks for the authored start; writing ignores the range altogether,
    // and reading uses just its two ends.
    v("hintsCount", g.hintsCount, kHints.Starting(&GameConstants::hintsStartValue));
    v("userIqIncrement", g.userIqIncrement, kCount);
    v("dailyLevels", g.dailyLevels, kCount);
    v("dailyLevelsIncrement", g.dailyLevelsIncrement, kCount);
    v("dayTimestamp", g.dayTimestamp, kStamp);
    v("liveAddTimestamp", g.liveAddTimestamp, kStamp);
    v("livesCount", g.livesCount, kLives.Starting(&GameConstants::livesCountMax));
    v("freeHintsClaimed", g.freeHintsClaimed);
    v("failedLevels", g.failedLevels);
    v("avatarsStates", g.avatarsStates);
    v("attemptsNumber", g.attemptsNumber, kCount);
    v("lastLevelName", g.lastLevelName);
    v("lastUserIQLevel", g.lastUserIQLevel, kCount.Starting(&GameConstants::iqStartValue));
    v("freeReviveUsed", g.freeReviveUsed);
}

template <class Visitor, class Record>
void VisitGameplay(Visitor& v, Record& g)
{
    v("levelName", g.levelName);
    v("mistakes", g.mistakes, kCount);
    v("time", g.time, kSeconds);
    v("cellsStates", g.cellsStates, kCell);
}

template <class Visitor, class Record>
void VisitStatistics(Visitor& v, Record& s)
{
    v("firstTryWins", s.firstTryWins, kCount);
    v("levelsCompleted", s.levelsCompleted, kCount);
    v("wordsSolved", s.wordsSolved, kCount);
    v("lettersSolved", s.lettersSolved, kCount);
    v("daysCompleted", s.daysCompleted, kCount);
    v("monthsCompleted", s.monthsCompleted, kCount);
    v("eventLevelsCompleted", s.eventLevelsCompleted, kCount);
    v("eventChaptersCompleted", s.eventChaptersCompleted, kCount);
    v("bestTime", s.bestTime, kCount);
    v("averageTime", s.averageTime, kSeconds);
    v("currentWinStreak", s.currentWinStreak, kCount);
    v("longestWinStreak", s.longestWinStreak, kCount);
}

template <class Visitor, class Record>
void VisitDailyLevel(Visitor& v, Record& d)
{
    v("day", d.day, kStamp);
    v("solved", d.solved);
    // Stored flat: levelName, mistakes, time and cellsStates become members of the daily entry
    // itself, not of an object called record. A field added to VisitGameplay must therefore not
    // reuse a name of the daily or event entry, such as day or solved.
    VisitGameplay(v, d.record);
}

template <class Visitor, class Record>
void VisitEventLevel(Visitor& v, Record& e)
{
    v("week", e.week, kStamp);
    v("level", e.level, kEventLevel);
    v("solved", e.solved);
    VisitGameplay(v, e.record);
}

template <class Visitor, class Record>
void VisitChallenges(Visitor& v, Record& c)
{
    // The auto parameter lets one lambda take a const record from the writer and a changeable one
    // from the reader.
    v.List("dailyLevels", c.dailyLevels, [](Visitor& inner, auto& r) { VisitDailyLevel(inner, r); });
    v.List("eventLevels", c.eventLevels, [](Visitor& inner, auto& r) { VisitEventLevel(inner, r); });
    v("streakCurrent", c.streakCurrent, kCount);
    v("streakLongest", c.streakLongest, kCount);
    v("streakLastDay", c.streakLastDay, kStamp);
    v("trophies", c.trophies, kStamp);
}

// Data is deduced as const or not, and that sets the direction: ToJson passes a const record,
// while the reader and the brand-new writer get one they may change.
template <class Visitor, class Data>
void VisitSaves(Visitor& v, Data& saves)
{
    v.Nested("settingsSaves", saves.settingsSaves, [](Visitor& inner, auto& r) { VisitSettings(inner, r); });
    v.Nested("gameSaves", saves.gameSaves, [](Visitor& inner, auto& r) { VisitGame(inner, r); });
    v.Nested("gameplaySaves", saves.gameplaySaves, [](Visitor& inner, auto& r) { VisitGameplay(inner, r); });
    v.Nested("statisticsSaves", saves.statisticsSaves, [](Visitor& inner, auto& r) { VisitStatistics(inner, r); });
    // The mark covers the object as a whole. Once a save has challengeSaves, a member missing
    // inside it is reported like any other.
    v.Nested("challengeSaves", saves.challengeSaves, [](Visitor& inner, auto& r) { VisitChallenges(inner, r); }, kAddedLater);
}

// Adds each visited field to one JSON object. ordered_json keeps insertion order, so the order of
// the visits becomes the stored order. Only a reference is held, so the object must outlive its
// writer.
class Writer {
public:
    explicit Writer(OrderedJson& out) : _out(out) {}

    // The unnamed flag lets calls that carry a brand-new value match as well; the stored text has
    // no use for it.
    void operator()(const char* name, bool value, bool = false) { _out[name] = value; }
    void operator()(const char* name, bool value, bool, AddedLater) { _out[name] = value; }
    void operator()(const char* name, std::int32_t value, const Range&) { _out[name] = value; }
    template <class Choice>
        requires std::is_enum_v<Choice>
    void operator()(const char* name, Choice value, const Range&, AddedLater)
    {
        _out[name] = static_cast<std::int32_t>(value);
    }
    // JSON has no NaN or infinity; such a time would read back as a bad member.
    void operator()(const char* name, float value, const Range&) { _out[name] = std::isfinite(value) ? value : 0.0f; }
    void operator()(const char* name, const std::string& value) { _out[name] = value; }
    void operator()(const char* name, TutorialState value, const Range&) { _out[name] = static_cast<std::int32_t>(value); }
    void operator()(const char* name, const std::vector<std::string>& values) { _out[name] = values; }
    void operator()(const char* name, const std::vector<std::int32_t>& values, const Range&) { _out[name] = values; }
    void operator()(const char* name, const std::vector<AvatarState>& values)
    {
        OrderedJson list = OrderedJson::array();
        for (const AvatarState& state : values)
            list.push_back(OrderedJson{{"id", state.id}, {"value", state.value}});
        _out[name] = std::move(list);
    }

    template <class Record, class Fields>
    void Nested(const char* name, const Record& record, Fields fields)
    {
        // The child is filled on its own and then moved in, so the inner writer never refers into
        // _out while that grows.
        OrderedJson object = OrderedJson::object();
        Writer inner(object);
        fields(inner, record);
        _out[name] = std::move(object);
    }
    template <class Record, class Fields>
    void Nested(const char* name, const Record& record, Fields fields, AddedLater)
    {
        // Without the mark the call lands on the overload above, so a record added later is
        // written like any other.
        Nested(name, record, fields);
    }
    template <class Record, class Fields>
    void List(const char* name, const std::vector<Record>& records, Fields fields)
    {
        // An empty vector still gives an empty list rather than no member, so reading it back
        // reports nothing missing.
        OrderedJson list = OrderedJson::array();
        for (const Record& record : records) {
            OrderedJson object = OrderedJson::object();
            Writer inner(object);
            fields(inner, record);
            list.push_back(std::move(object));
        }
        _out[name] = std::move(list);
    }

private:
    OrderedJson& _out;
};

// Every field at the value a brand-new save starts with.
class BrandNewWriter {
public:
    void operator()(const char*, bool& field, bool brandNew = false) { field = brandNew; }
    void operator()(const char*, bool& field, bool brandNew, AddedLater) { field = brandNew; }
    void operator()(const char*, std::int32_t& field, const Range& range) { field = Start(range); }
    void operator()(const char*, TutorialState& field, const Range& range) { field = static_cast<TutorialState>(Start(range)); }
    template <class Choice>
        requires std::is_enum_v<Choice>
    void operator()(const char*, Choice& field, const Range& range, AddedLater)
    {
        field = static_cast<Choice>(Start(range));
    }
    void operator()(const char*, float& field, const Range&) { field = 0.0f; }
    // Texts and lists have no overload of their own and end here. A new kind of field would too,
    // starting as Field{} without any complaint from the compiler.
    template <class Field, class... Rule>
    void operator()(const char*, Field& field, const Rule&...)
    {
        field = Field{};
    }

    template <class Record, class Fields>
    void Nested(const char*, Record& record, Fields fields)
    {
        // The same writer can go on into the nested record because it keeps no path and no state.
        fields(*this, record);
    }
    template <class Record, class Fields>
    void Nested(const char*, Record& record, Fields fields, AddedLater)
    {
        fields(*this, record);
    }
    template <class Record, class Fields>
    void List(const char*, std::vector<Record>& records, Fields)
    {
        // A brand-new list has no entries to walk, so the field list goes unused.
        records.clear();
    }

private:
    // With kHints.Starting(&GameConstants::hintsStartValue) this calls that getter on the shared
    // constants; with plain kHints the pointer is null and the result is 0.
    static std::int32_t Start(const Range& range) { return range.brandNew ? (GameConstants::Instance().*range.brandNew)() : 0; }
};

// The paths of the members added later.
class LaterMembers {
public:
    // The prefix is empty at the top and ends in a dot below it: "settingsSaves." and "theme" give
    // "settingsSaves.theme".
    explicit LaterMembers(std::vector<std::string>& paths, std::string prefix = {}) : _paths(paths), _prefix(std::move(prefix)) {}

    void operator()(const char* name, const bool&, bool, AddedLater) { _paths.push_back(_prefix + name); }
    template <class Choice>
    void operator()(const char* name, const Choice&, const Range&, AddedLater)
    {
        _paths.push_back(_prefix + name);
    }
    // Swallows members that carry no mark. For marked ones the overloads above are the closer
    // match and win, so a marked field of a new type needs its own overload or it lands here
    // unlisted.
    template <class Field, class... Rule>
    void operator()(const char*, const Field&, const Rule&...)
    {
    }

    template <class Record, class Fields>
    void Nested(const char* name, const Record& record, Fields fields)
    {
        LaterMembers inner(_paths, _prefix + name + ".");
        fields(inner, record);
    }
    template <class Record, class Fields>
    void Nested(const char* name, const Record&, Fields, AddedLater)
    {
        // Names the record and does not go into it, since a save from before it lacks the whole
        // object.
        _paths.push_back(_prefix + name);
    }
    template <class Record, class Fields>
    void List(const char*, const std::vector<Record>&, Fields)
    {
    }

private:
    std::vector<std::string>& _paths;
    std::string _prefix;
};

// A number as it is shown in a report: a whole one without a fraction part.
std::string Shown(double number)
{
    // The bound keeps the cast inside int64, which ends near 9.2e18. 3.0 is shown as 3, while 2.5
    // and very large numbers go through the JSON library.
    if (std::trunc(number) == number && std::abs(number) < 1e18)
        return std::to_string(static_cast<std::int64_t>(number));
    return Json(number).dump();
}

// The range of lives reads "0 to 999".
std::string Shown(const Range& range) { return Shown(range.min) + " to " + Shown(range.max); }

// A whole number as stored ("5.0" is 5); none for anything else.
std::optional<double> WholeNumber(const Json& value)
{
    if (!value.is_number())
        return std::nullopt;
    // Kept as a double so that a stored 3000000000, too big for int32, reaches the clamp intact
    // instead of being cut on the way.
    const double number = value.get<double>();
    // Integers pass without this test; 5.5 truncates to 5, differs and is refused.
    if (value.is_number_float() && std::trunc(number) != number)
        return std::nullopt;
    return number;
}

// Fills a record that already holds its starting values from one JSON object. A field is assigned
// only when its member is of the right kind; otherwise it is left alone and a line goes to the
// list of problems. The path carries its trailing dot, as in "gameSaves.", so adding a name
// completes it.
class Reader {
public:
    Reader(const Json& in, std::string path, std::vector<std::string>& problems) : _in(in), _path(std::move(path)), _problems(problems) {}

    void operator()(const char* name, bool& field, bool = false)
    {
        // The lambda assigns and returns whether the kind matched; Read does the lookup before it
        // and the report after it.
        Read(name, field, "true or false", [&](const Json& value) {
            if (value.is_boolean())
                field = value.get<bool>();
            return value.is_boolean();
        });
    }

    // An older save without the member keeps the brand-new value unreported.
    void operator()(const char* name, bool& field, bool brandNew, AddedLater)
    {
        // contains is also true for a stored null, so a null is still reported while an absent
        // member is not.
        if (_in.contains(name))
            (*this)(name, field, brandNew);
    }

    void operator()(const char* name, std::int32_t& field, const Range& range)
    {
        Read(name, field, "a whole number", [&](const Json& value) {
            const auto number = WholeNumber(value);
            // Within has to come before the cast, because casting a double that int32 cannot hold
            // is undefined behaviour.
            if (number)
                field = static_cast<std::int32_t>(Within(_path + name, value, *number, range));
            return number.has_value();
        });
    }

    void operator()(const char* name, TutorialState& field, const Range& range)
    {
        // Starts from the field's current value, so a missing or unusable member brings the same
        // enum value back out. Reading through the int32 overload also applies the range before
        // the cast to the enum.
        std::int32_t number = static_cast<std::int32_t>(field);
        (*this)(name, number, range);
        field = static_cast<TutorialState>(number);
    }

    // A choice added later: an older save without it keeps the brand-new one unreported.
    template <class Choice>
        requires std::is_enum_v<Choice>
    void operator()(const char* name, Choice& field, const Range& range, AddedLater)
    {
        if (!_in.contains(name))
            return;
        std::int32_t number = static_cast<std::int32_t>(field);
        (*this)(name, number, range);
        field = static_cast<Choice>(number);
    }

    void operator()(const char* name, float& field, const Range& range)
    {
        Read(name, field, "a number", [&](const Json& value) {
            // Fractions are welcome here, so WholeNumber is not asked; 12 and 12.5 are both
            // accepted.
            if (value.is_number())
                field = static_cast<float>(Within(_path + name, value, value.get<double>(), range));
            return value.is_number();
        });
    }

    void operator()(const char* name, std::string& field)
    {
        Read(name, field, "a text", [&](const Json& value) {
            if (value.is_string())
                field = value.get<std::string>();
            return value.is_string();
        });
    }

    void operator()(const char* name, std::vector<std::string>& field)
    {
        ReadList(name, field, "a text", [](const Json& value, const std::string&) -> std::optional<std::string> {
            return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
        });
    }

    void operator()(const char* name, std::vector<std::int32_t>& field, const Range& range)
    {
        // An entry outside the range is clamped and keeps its place: cellsStates [1, 5, 0] becomes
        // [1, 1, 0]. Only an entry that is not a whole number is left out.
        ReadList(name, field, "a whole number", [this, &range](const Json& value, const std::string& where) -> std::optional<std::int32_t> {
            const auto number = WholeNumber(value);
            if (!number)
                return std::nullopt;
            return static_cast<std::int32_t>(Within(where, value, *number, range));
        });
    }

    void operator()(const char* name, std::vector<AvatarState>& field)
    {
        ReadList(name, field, "an avatar's state", [](const Json& value, const std::string&) -> std::optional<AvatarState> {
            if (!value.is_object())
                return std::nullopt;
            const auto id = value.find("id");
            const auto number = value.find("value");
            // The order of the tests matters: id may be dereferenced only after the check that it
            // was found.
            if (id == value.end() || !id->is_string() || number == value.end())
                return std::nullopt;
            const auto count = WholeNumber(*number);
            // Unlike the other numbers, one outside int32 is not clamped; the whole avatar entry
            // is left out.
            if (!count || *count < kAnyInt32.min || *count > kAnyInt32.max)
                return std::nullopt;
            return AvatarState(id->get<std::string>(), static_cast<std::int32_t>(*count));
        });
    }

    template <class Record, class Fields>
    void Nested(const char* name, Record& record, Fields fields)
    {
        const auto member = _in.find(name);
        // One line is reported for the whole record, not one for each field in it, and the record
        // stays as it was on entry.
        if (member == _in.end() || member->is_null())
            _problems.push_back(_path + name + " is missing (now a brand-new one)");
        else if (!member->is_object())
            _problems.push_back(_path + name + " is not an object (now a brand-new one)");
        else {
            // The inner reader shares the list of problems, so reports from every depth end up
            // together in the order of reading.
            Reader inner(*member, _path + name + ".", _problems);
            fields(inner, record);
        }
    }

    // An older save without the member keeps the brand-new record unreported.
    template <class Record, class Fields>
    void Nested(const char* name, Record& record, Fields fields, AddedLater)
    {
        if (_in.contains(name))
            Nested(name, record, fields);
    }

    // Entries that are not objects are left out; an entry's members are read as a record's.
    template <class Record, class Fields>
    void List(const char* name, std::vector<Record>& records, Fields fields)
    {
        ReadList(name, records, "an object", [this, &fields](const Json& value, const std::string& where) -> std::optional<Record> {
            if (!value.is_object())
                return std::nullopt;
            // An entry starts from the defaults of its class, not from BrandNewWriter. It is kept
            // even when some of its members were unusable; those are reported one by one.
            Record record;
            Reader inner(value, where + ".", _problems);
            fields(inner, record);
            return record;
        });
    }

private:
    // The field keeps its brand-new value when the member is missing (or null) or not of its kind.
    template <class Field, class Apply>
    void Read(const char* name, const Field& field, const char* kind, Apply apply)
    {
        // The reports show the field after the attempt, so an apply that returns false must leave
        // it untouched, or the value named would not be the one kept.
        const auto member = _in.find(name);
        if (member == _in.end() || member->is_null())
            _problems.push_back(_path + name + " is missing (now " + Now(field) + ")");
        else if (!apply(*member))
            _problems.push_back(_path + name + " is not " + kind + " (now " + Now(field) + ")");
    }

    // Entries that are not of their kind are left out; the others keep their order.
    template <class Element, class Convert>
    void ReadList(const char* name, std::vector<Element>& field, const char* kind, Convert convert)
    {
        Read(name, field, "a list", [&](const Json& value) {
            if (!value.is_array())
                return false;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Gives paths such as "gameSaves.failedLevels[2]". The index is the place in the
                // stored list, so entries left out earlier still count.
                const std::string where = _path + name + "[" + std::to_string(i) + "]";
                // Entries are appended, so the field has to be empty on entry, as the lists of a
                // brand-new record are.
                if (auto element = convert(value[i], where))
                    field.push_back(std::move(*element));
                else
                    _problems.push_back(where + " is not " + kind + " (left out)");
            }
            // A list with bad entries still counts as read, since each of those has had its own
            // report.
            return true;
        });
    }

    // The number, or the nearer end of the range when it lies outside.
    double Within(const std::string& where, const Json& stored, double number, const Range& range)
    {
        // Both ends belong to the range: 999 lives pass in silence, while 1000 becomes 999 and is
        // reported.
        const double kept = std::clamp(number, range.min, range.max);
        if (kept != number)
            _problems.push_back(where + " " + stored.dump() + " is outside " + Shown(range) + " (now " + Shown(kept) + ")");
        return kept;
    }

    // The brand-new value a field keeps, as the writer writes it (a brand-new list is empty).
    template <class Field>
    static std::string Now(const Field& field)
    {
        // Dumping as JSON shows a text in quotes, a flag as true or false and a number as it
        // stands.
        return OrderedJson(field).dump();
    }
    // These overloads describe a list without asking the JSON library to convert its element type.
    static std::string Now(const std::vector<AvatarState>&) { return "[]"; }
    static std::string Now(const std::vector<DailyLevelSaves>&) { return "[]"; }
    static std::string Now(const std::vector<EventLevelSaves>&) { return "[]"; }

    // Only a reference is held, so the parsed document must live as long as the reader, as it does
    // in FromJson.
    const Json& _in;
    std::string _path;
    std::vector<std::string>& _problems;
};
} // namespace

SavesData SavesData::BrandNew()
{
    SavesData saves;
    BrandNewWriter writer;
    // Sets each field named in the Visit lists; one missing from them would keep its class
    // default, and would be neither stored nor read.
    VisitSaves(writer, saves);
    return saves;
}

std::vector<std::string> SavesData::MembersAddedLater()
{
    std::vector<std::string> paths;
    LaterMembers collector(paths);
    // The walk needs an object to visit, but only the names are collected; its values play no
    // part.
    const SavesData saves;
    VisitSaves(collector, saves);
    return paths;
}

std::string SavesData::ToJson() const
{
    OrderedJson out = OrderedJson::object();
    Writer writer(out);
    VisitSaves(writer, *this);
    // The -1 asks for one line without indentation, and false leaves non-ASCII text unescaped.
    // With replace, invalid UTF-8 in a stored text becomes the replacement character; the default
    // handler would throw instead, and nothing would be written.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SavesData SavesData::FromJson(std::string_view text, std::vector<std::string>& problems)
{
    // Has to come first: both early returns hand this record back, and the reader relies on the
    // starting values already being in place.
    SavesData saves = BrandNew();
    std::string error;
    const auto document = Engine::JsonReader::Read(text, error);
    if (!document) {
        problems.push_back("the text is " + error);
        return saves;
    }
    if (!document->is_object()) {
        problems.push_back("the text is not a JSON object");
        return saves;
    }
    Reader reader(*document, "", problems);
    VisitSaves(reader, saves);
    return saves;
}
