#pragma once

#include "game/analytics/core/Decimal.h"
#include "platform/IMaxSdk.h"

#include <string>

namespace Engine {
class DiContainer;
}

namespace Quorvane::Core::Platform::Interfaces {
class IAnalytics;
}

namespace Quorvane::Ads::Applovin {

class ApplovinAdConfig;
namespace Models {
class RoasCacheModel;
}

// Sums the revenue of paid impressions in a persisted cache and reports it as
// one "ad_impression_roas_value" to the attribution service when the cache
// holds enough impressions, or when the game goes to the background. Every
// change reaches the disk at once, so a run killed between two impressions
// loses none of them.
class RoasValueSender {
public:
    static constexpr const char* kEventName = "ad_impression_roas_value";

    void Inject(Engine::DiContainer& container);

    // A paid impression (the mediation SDK's report); its revenue is rounded to 5 places.
    void SendAdImpressionRoasValue(const std::string& unitId, const ::Platform::IMaxSdk::AdInfo* info);
    void AddEvent(const Quorvane::Core::Platform::Analytics::Decimal& revenue);
    // Reports the cache and empties it; nothing when it is empty.
    void Send();

private:
    // Writes the preference store through, so the cache survives a kill.
    static void Flush();

    const ApplovinAdConfig* m_adsConfig = nullptr;
    Models::RoasCacheModel* m_roasCacheModel = nullptr;
    Quorvane::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    std::string m_appsflyerId;
};

} // namespace Quorvane::Ads::Applovin
