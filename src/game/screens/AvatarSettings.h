#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>

enum class SkinColor : std::int32_t { White = 0, Black = 1, Orange = 2 };
enum class HeadSize : std::int32_t { Big = 0, Small = 1 };
enum class BodySize : std::int32_t { Big = 0, Small = 1 };
enum class NoseSize : std::int32_t { Big = 0, Small = 1 };

// How one character is drawn: its shape and an index into each part list
// (an index outside its list, such as -2, draws nothing of that kind).
class AvatarSettings {
public:
    std::string id;
    bool tongue = false;
    bool wrinkles = false;
    SkinColor skinColor = SkinColor::White;
    HeadSize headSize = HeadSize::Small;
    BodySize bodySize = BodySize::Small;
    NoseSize noseSize = NoseSize::Small;
    std::int32_t beardIndex = -2;
    std::int32_t hairIndex = -2;
    std::int32_t chainIndex = -2;
    std::int32_t headdressIndex = -2;
    std::int32_t glassesIndex = -2;
    std::int32_t clothesIndex = -2;
    std::int32_t eyebrowsIndex = 0;
    // Red, green, blue in 0..1.
    std::array<float, 3> backgroundColor{0.0f, 0.0f, 0.0f};

    bool operator==(const AvatarSettings&) const = default;
};

// Fields the record leaves out keep their defaults; a field of the wrong kind is logged and keeps its default.
void from_json(const nlohmann::json& json, AvatarSettings& settings);
