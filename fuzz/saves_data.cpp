// Feeds arbitrary bytes to the save record's reader (clang's libFuzzer, under
// AddressSanitizer and UndefinedBehaviorSanitizer) and checks what it makes of
// them against the same bytes read as a plain JSON document: a member that is
// there keeps its value unless it is reported, a reported or missing one keeps
// its default, every report names a member that is in the text, and whatever
// the reader makes, the writer writes and the reader takes back unchanged.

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

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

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

// One record's member that the text has and the reader did not report.
void CheckMember(const Json& in, const Json& out, const std::string& path, const std::set<std::string>& problems,
                 bool asFloat)
{
    if (!in.is_array()) {
        Require(Same(in, out, asFloat));
        return;
    }
    // A list keeps the entries it could read, in order, and reports each other one.
    Require(out.is_array());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (problems.contains(path + "[" + std::to_string(i) + "]"))
            continue;
        Require(kept < out.size() && Same(in[i], out[kept], false));
        ++kept;
    }
    Require(kept == out.size());
}

// The record's member a report names: "gameSaves", "gameSaves.levelIndex", "gameSaves.failedLevels[2]".
bool NamesAMemberOfTheText(const std::string& problem, const Json& input, const Json& defaults)
{
    std::string path = problem;
    std::size_t index = std::string::npos;
    if (const auto open = path.find('['); open != std::string::npos) {
        index = std::stoul(path.substr(open + 1));
        path.resize(open);
    }
    const auto dot = path.find('.');
    const std::string record = path.substr(0, dot);
    if (!defaults.contains(record) || !input.contains(record) || input[record].is_null())
        return false;
    if (dot == std::string::npos)
        return index == std::string::npos;
    const std::string field = path.substr(dot + 1);
    const Json& in = input[record];
    if (!in.is_object() || !defaults[record].contains(field) || !in.contains(field) || in[field].is_null())
        return false;
    return index == std::string::npos || (in[field].is_array() && index < in[field].size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const SavesData saves = SavesData::FromJson(text, problems);

    // What the reader makes, the writer writes and the reader takes back as it was.
    const std::string written = saves.ToJson();
    std::vector<std::string> again;
    const SavesData copy = SavesData::FromJson(written, again);
    Require(again.empty() && copy == saves && copy.ToJson() == written);

    const std::set<std::string> reported(problems.begin(), problems.end());
    Require(reported.size() == problems.size()); // each problem once
    const Json input = Json::parse(text.begin(), text.end(), nullptr, false);
    if (input.is_discarded() || !input.is_object()) {
        Require(problems.size() == 1 && saves == SavesData{});
        return 0;
    }
    const Json defaults = Json::parse(SavesData{}.ToJson());
    const Json output = Json::parse(written);
    for (const std::string& problem : problems)
        Require(NamesAMemberOfTheText(problem, input, defaults));

    for (const auto& [record, fields] : defaults.items()) {
        const auto in = input.find(record);
        if (in == input.end() || in->is_null() || reported.contains(record)) {
            Require(output[record] == fields);
            continue;
        }
        Require(in->is_object());
        for (const auto& [field, fallback] : fields.items()) {
            const std::string path = record + "." + field;
            const auto value = in->find(field);
            if (value == in->end() || value->is_null() || reported.contains(path))
                Require(output[record][field] == fallback);
            else
                CheckMember(*value, output[record][field], path, reported, fallback.is_number_float());
        }
    }
    return 0;
}
