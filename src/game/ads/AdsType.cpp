/*
 * Turns advert kinds into text, a single kind through NameOf and a set of flags through NamesOf,
 * which builds on it.
 */
#include "game/ads/AdsType.h"

std::string_view NameOf(AdsType type)
{
    switch (type) {
    case AdsType::Undefined: return "Undefined";
    case AdsType::Rewarded: return "Rewarded";
    case AdsType::Interstitial: return "Interstitial";
    case AdsType::Banner: return "Banner";
    }
    return "Undefined";
}

std::string NamesOf(AdsType types)
{
    std::string names;
    // The list fixes the order of the text: Banner | Rewarded is 5 and gives "Rewarded, Banner".
    for (const AdsType type : {AdsType::Rewarded, AdsType::Interstitial, AdsType::Banner})
        if (HasAdsType(types, type))
            names += (names.empty() ? "" : ", ") + std::string(NameOf(type));
    return names.empty() ? std::string(NameOf(AdsType::Undefined)) : names;
}
