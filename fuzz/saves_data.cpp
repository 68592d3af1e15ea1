// Feeds arbitrary bytes to the save record's reader (clang's libFuzzer, under
// AddressSanitizer and UndefinedBehaviorSanitizer) and checks what it makes of
// them against the same bytes read as a plain JSON document: a member that is
// there keeps its value unless it is reported; a reported or missing one holds
// its brand-new value (a missing one is reported unless it was added later), or another number for a number outside its range; every
// report names a member of the record; and whatever the reader makes, the
// writer writes and the reader takes back unchanged.

#include "engine/JsonReader.h"
#include "engine/Runtime.h"
#include "game/progress/SavesData.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

// The lists whose entries are numbers: an entry outside its range is kept, at the nearer end.
// Their paths without the indices of the lists around them ("challengeSaves.dailyLevels.cellsStates").
const std::set<std::string> kNumberLists = {"gameplaySaves.cellsStates", "challengeSaves.trophies",
                                            "challengeSaves.dailyLevels.cellsStates", "challengeSaves.eventLevels.cellsStates"};
// The lists whose entries are records, each read member by member.
const std::set<std::string> kRecordLists = {"challengeSaves.dailyLevels", "challengeSaves.eventLevels"};

// A path without its indices: "challengeSaves.dailyLevels[2].cellsStates" is "challengeSaves.dailyLevels.cellsStates".
std::string Unindexed(const std::string& path)
{
    std::string plain;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '[')
            i = path.find(']', i);
        else
            plain += path[i];
    }
    return plain;
}

// A brand-new entry of each list of records, as the writer writes it.
const Json& BrandNewEntry(const std::string& list)
{
    static const Json entries = [] {
        SavesData saves;
        saves.challengeSaves.dailyLevels.emplace_back();
        saves.challengeSaves.eventLevels.emplace_back();
        const Json written = Json::parse(saves.ToJson());
        return Json{{"challengeSaves.dailyLevels", written["challengeSaves"]["dailyLevels"][0]},
                    {"challengeSaves.eventLevels", written["challengeSaves"]["eventLevels"][0]}};
    }();
    return entries[list];
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// The member a report names: its text up to the first blank.
std::string PathOf(const std::string& problem) { return problem.substr(0, problem.find(' ')); }

// A value the reader took, as the writer wrote it: numbers by value (a float
// field by its float), texts and flags as they are, an avatar by its members.
bool Same(const Json& in, const Json& out, bool asFloat)
{
    if (in.is_number() && out.is_number())
        return asFloat ? static_cast<float>(in.get<double>()) == static_cast<float>(out.get<double>())
                       : in.get<double>() == out.get<double>();
    if (in.is_object() && out.is_object())
        return in.contains("id") && in["id"] == out["id"] && in.contains("value") && Same(in["value"], out["value"], false);
    return in == out;
}

void CheckMember(const Json& in, const Json& out, const std::string& path, const std::set<std::string>& reported, bool asFloat);

// The members of one entry of a list of records, which the reader kept: each as the text
// has it unless reported, a reported one at its brand-new value (or, out of range, another number).
void CheckEntry(const Json& in, const Json& out, const std::string& path, const Json& fields, const std::set<std::string>& reported)
{
    Require(out.is_object());
    for (const auto& [field, fallback] : fields.items()) {
        const std::string member = path + "." + field;
        const auto value = in.find(field);
        if (value == in.end() || value->is_null())
            Require(reported.contains(member) && out[field] == fallback);
        else if (reported.contains(member))
            Require(out[field] == fallback || (value->is_number() && out[field].is_number() && !Same(*value, out[field], fallback.is_number_float())));
        else
            CheckMember(*value, out[field], member, reported, fallback.is_number_float());
    }
}

// One record's member that the text has and the reader did not report as a whole.
void CheckMember(const Json& in, const Json& out, const std::string& path, const std::set<std::string>& reported, bool asFloat)
{
    if (!in.is_array()) {
        Require(Same(in, out, asFloat));
        return;
    }
    // A list keeps the entries it could read, in order, and reports each other one.
    Require(out.is_array());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const std::string entry = path + "[" + std::to_string(i) + "]";
        if (kRecordLists.contains(Unindexed(path)) && !reported.contains(entry)) {
            Require(kept < out.size() && in[i].is_object());
            CheckEntry(in[i], out[kept], entry, BrandNewEntry(Unindexed(path)), reported);
            ++kept;
            continue;
        }
        if (reported.contains(entry)) {
            if (kNumberLists.contains(Unindexed(path)) && in[i].is_number()) {
                Require(kept < out.size() && out[kept].is_number());
                ++kept;
            }
            continue;
        }
        Require(kept < out.size() && Same(in[i], out[kept], false));
        ++kept;
    }
    Require(kept == out.size());
}

// The record's member a report names: "gameSaves", "gameSaves.levelIndex", "gameSaves.failedLevels[2]",
// or a member of an entry of a list of records the text has, "challengeSaves.dailyLevels[0].day".
bool NamesAMemberOfTheRecord(const std::string& problem, const Json& input, const Json& brandNew)
{
    std::string path = PathOf(problem);
    std::size_t index = std::string::npos;
    std::string inEntry;
    if (const auto open = path.find('['); open != std::string::npos) {
        index = std::stoul(path.substr(open + 1));
        inEntry = path.substr(path.find(']', open) + 1);
        path.resize(open);
    }
    if (!inEntry.empty()) {
        if (!kRecordLists.contains(path) || inEntry[0] != '.')
            return false;
        const Json* list = &input;
        for (std::size_t from = 0; list && from <= path.size();) {
            const auto dot = path.find('.', from);
            const std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            list = list->is_object() && list->contains(key) ? &(*list)[key] : nullptr;
            from = dot == std::string::npos ? path.size() + 1 : dot + 1;
        }
        std::string field = inEntry.substr(1);
        if (const auto open = field.find('['); open != std::string::npos)
            field.resize(open);
        return list && list->is_array() && index < list->size() && (*list)[index].is_object() && BrandNewEntry(path).contains(field);
    }
    const auto dot = path.find('.');
    const std::string record = path.substr(0, dot);
    if (!brandNew.contains(record))
        return false;
    if (dot == std::string::npos)
        return index == std::string::npos;
    const std::string field = path.substr(dot + 1);
    if (!brandNew[record].contains(field))
        return false;
    if (index == std::string::npos)
        return true;
    // An entry of a list the text has.
    const Json& in = input[record];
    return in.is_object() && in.contains(field) && in[field].is_array() && index < in[field].size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The brand-new values come from the authored constants, which live in a runtime.
    static Engine::Runtime runtime;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const SavesData saves = SavesData::FromJson(text, problems);

    // What the reader makes, the writer writes and the reader takes back as it was.
    const std::string written = saves.ToJson();
    std::vector<std::string> again;
    const SavesData copy = SavesData::FromJson(written, again);
    Require(again.empty() && copy == saves && copy.ToJson() == written);

    std::set<std::string> reported;
    for (const std::string& problem : problems)
        Require(reported.insert(PathOf(problem)).second); // each member once
    std::string unread;
    const auto document = Engine::JsonReader::Read(text, unread);
    if (!document || !document->is_object()) {
        Require(problems.size() == 1 && saves == SavesData::BrandNew());
        return 0;
    }
    const Json& input = *document;
    const Json brandNew = Json::parse(SavesData::BrandNew().ToJson());
    const Json output = Json::parse(written);
    const std::vector<std::string> later = SavesData::MembersAddedLater();
    const std::set<std::string> addedLater(later.begin(), later.end());
    for (const std::string& problem : problems)
        Require(NamesAMemberOfTheRecord(problem, input, brandNew));

    for (const auto& [record, fields] : brandNew.items()) {
        const auto in = input.find(record);
        if (in == input.end() && addedLater.contains(record)) {
            // A record added later is no damage when an older save has none.
            Require(!reported.contains(record) && output[record] == fields);
            continue;
        }
        if (in == input.end() || in->is_null() || reported.contains(record)) {
            Require(reported.contains(record) && output[record] == fields);
            continue;
        }
        Require(in->is_object());
        for (const auto& [field, fallback] : fields.items()) {
            const std::string path = record + "." + field;
            const auto value = in->find(field);
            if (value == in->end() || value->is_null()) {
                // Only a member added later may be missing unreported, and only when it is not there at all.
                const bool quiet = value == in->end() && addedLater.contains(path);
                Require(reported.contains(path) != quiet && output[record][field] == fallback);
            } else if (reported.contains(path)) {
                // Not of its kind: the brand-new value; a number outside its range: another number.
                const Json& out = output[record][field];
                Require(out == fallback || (value->is_number() && out.is_number() && !Same(*value, out, fallback.is_number_float())));
            } else {
                CheckMember(*value, output[record][field], path, reported, fallback.is_number_float());
            }
        }
    }
    return 0;
}
