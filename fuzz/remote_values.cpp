// Feeds arbitrary bytes as a remote-configuration value to every kind of remote
// field (clang's libFuzzer, under AddressSanitizer and UndefinedBehaviorSanitizer).
// Whatever a kind accepts, the JSON text it keeps as the last good value reads
// back as the same value, and writes the same text again; each kind accepts
// exactly its own form (checked by hand where the form is simple, against the C
// library's reading for plain decimal numbers).

#include "engine/JsonReader.h"
#include "game/ads/BannerPosition.h"
#include "game/core/FirebaseRemoteField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace Modules::Core::Scripts::RemoteConfigs;
using Quorvane::Core::Ads::BannerPosition;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// A record read whole from one JSON value, as a RemoteJSONField reads one. Its numbers
// are checked before they are cast, as such a record must do: nlohmann casts a number
// into a member of any kind, which is undefined for one beyond the member's range.
struct Tuning {
    std::int32_t count = 0;
    float scale = 0.0f;
    std::string label;
    bool enabled = false;
    std::vector<std::int32_t> steps;
    bool operator==(const Tuning&) const = default;
};

std::int32_t CheckedInt(const nlohmann::json& value)
{
    if (!value.is_number_integer() || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw nlohmann::json::type_error::create(302, "not a 32-bit integer", &value);
    return value.get<std::int32_t>();
}

float CheckedFloat(const nlohmann::json& value)
{
    if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<float>::max())
        throw nlohmann::json::type_error::create(302, "not a float", &value);
    return value.get<float>();
}

void from_json(const nlohmann::json& json, Tuning& tuning)
{
    tuning.count = CheckedInt(json.at("count"));
    tuning.scale = CheckedFloat(json.at("scale"));
    tuning.label = json.at("label").get<std::string>();
    tuning.enabled = json.at("enabled").get<bool>();
    const nlohmann::json& steps = json.at("steps");
    if (!steps.is_array())
        throw nlohmann::json::type_error::create(302, "not a list", &steps);
    tuning.steps.clear();
    for (const nlohmann::json& step : steps)
        tuning.steps.push_back(CheckedInt(step));
}

void to_json(nlohmann::json& json, const Tuning& tuning)
{
    json = {{"count", tuning.count}, {"scale", tuning.scale}, {"label", tuning.label}, {"enabled", tuning.enabled},
            {"steps", tuning.steps}};
}

template <class T>
bool SameValue(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    else
        return a == b;
}

// The value a field makes of the text, after checking that the JSON text of it reads back.
template <class T>
std::optional<T> Read(const RemoteField& field, const std::string& text)
{
    std::any value;
    if (!field.TryParse(text, value))
        return std::nullopt;
    const T parsed = std::any_cast<T>(value);
    const std::string kept = field.JsonText(value);
    std::any back;
    Require(field.TryParse(kept, back));
    Require(SameValue(std::any_cast<T>(back), parsed));
    Require(field.JsonText(back) == kept);
    return parsed;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(const std::string& text, bool nulsToo)
{
    const auto strip = [&](char c) { return IsWhite(c) || (nulsToo && c == '\0'); };
    std::size_t first = 0, last = text.size();
    while (first < last && strip(text[first]))
        ++first;
    while (last > first && strip(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Texts the JSON writer takes without replacing bytes.
bool ValidUtf8(const std::string& text)
{
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// A sign and digits only.
bool IsDecimalInteger(const std::string& text)
{
    const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return first < text.size() && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(), IsDigit);
}

// [+-] digits [. digits] | [+-] . digits, then [eE [+-] up to four digits]: no spaces, separators or signs after.
bool IsPlainDecimal(const std::string& text)
{
    std::size_t p = 0;
    const auto digitsFrom = [&] {
        const std::size_t start = p;
        while (p < text.size() && IsDigit(text[p]))
            ++p;
        return p - start;
    };
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    std::size_t mantissa = digitsFrom();
    if (p < text.size() && text[p] == '.') {
        ++p;
        mantissa += digitsFrom();
    }
    if (mantissa == 0)
        return false;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < text.size() && (text[p] == '+' || text[p] == '-'))
            ++p;
        const std::size_t exponent = digitsFrom();
        if (exponent == 0 || exponent > 4)
            return false;
    }
    return p == text.size();
}

void CheckFloat(const std::string& text, const std::optional<float>& value)
{
    if (value)
        Require(std::isfinite(*value));
    // A plain decimal number reads as the C library reads it, but for the last bit of rounding.
    if (!IsPlainDecimal(text))
        return;
    const double reference = std::strtod(text.c_str(), nullptr);
    if (std::abs(reference) > std::numeric_limits<float>::max() * (1.0 + 1e-7)) {
        Require(!value);
        return;
    }
    if (std::abs(reference) < std::numeric_limits<float>::max() * (1.0 - 1e-7)) {
        Require(value.has_value());
        const double allowed = std::max(std::abs(reference) * 1.2e-7, 1.5e-45);
        Require(std::abs(static_cast<double>(*value) - reference) <= allowed);
        Require(std::signbit(*value) == std::signbit(reference));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const auto flag = Read<bool>(RemoteBoolField("k", false), text);
    const std::string word = Lower(Trim(text, true));
    Require(flag == (word == "true" ? std::optional(true) : word == "false" ? std::optional(false) : std::nullopt));

    const auto number = Read<std::int32_t>(RemoteIntField("k", {}, false), text);
    const std::string digits = Trim(text, false);
    if (IsDecimalInteger(digits)) {
        const long double wide = std::strtold(digits.c_str(), nullptr);
        const bool fits = wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max();
        Require(number == (fits ? std::optional(static_cast<std::int32_t>(wide)) : std::nullopt));
    } else {
        Require(!number);
    }

    CheckFloat(text, Read<float>(RemoteFloatField("k", {}, false), text));

    // Remote texts come out of JSON, so they are UTF-8; others need not round-trip.
    if (ValidUtf8(text)) {
        const auto label = Read<std::string>(RemoteStringField("k", false), text);
        Require(label.has_value() == !text.empty());
    }

    const auto list = Read<std::vector<std::int32_t>>(RemoteIntListField("k", false), text);
    std::string unread;
    const nlohmann::json document = Engine::JsonReader::Read(text, unread).value_or(nlohmann::json());
    const bool integers = document.is_array() && std::all_of(document.begin(), document.end(), [](const nlohmann::json& element) {
        return element.is_number_integer() && element >= std::numeric_limits<std::int32_t>::min()
            && element <= std::numeric_limits<std::int32_t>::max();
    });
    Require(list.has_value() == integers);
    for (std::size_t i = 0; list && i < list->size(); ++i)
        Require((*list)[i] == document[i].get<std::int64_t>());

    const RemoteEnumField<BannerPosition> position("k", Quorvane::Core::Ads::BannerPositionMembers(), false);
    if (const auto member = Read<BannerPosition>(position, text))
        Require(*member == BannerPosition::Top || *member == BannerPosition::Bottom);

    Read<Tuning>(RemoteJSONField<Tuning>("k", false), text);
    return 0;
}
