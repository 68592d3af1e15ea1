#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Kinds of advert, as flags.
enum class AdsType : std::int32_t {
    Undefined = 0,
    Rewarded = 1,
    Interstitial = 2,
    Banner = 4,
};

constexpr AdsType operator|(AdsType a, AdsType b)
{
    return static_cast<AdsType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasAdsType(AdsType set, AdsType type)
{
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(type)) != 0;
}

constexpr AdsType Without(AdsType set, AdsType removed)
{
    return static_cast<AdsType>(static_cast<std::int32_t>(set) & ~static_cast<std::int32_t>(removed));
}

// The name of one kind; "Undefined" for none or a mix.
std::string_view NameOf(AdsType type);
// The names of the kinds in the set, comma-separated; "Undefined" for none.
std::string NamesOf(AdsType types);
