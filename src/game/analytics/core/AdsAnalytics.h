#pragma once

#include "engine/di/InterfaceList.h"
#include "game/analytics/core/AnalyticsStatus.h"
#include "game/analytics/core/IAnalytics.h"
#include "game/analytics/core/IAnalyticsManagerRegistry.h"

#include <vector>

namespace Engine {
class DiContainer;
}

namespace Quorvane::Core::Platform::Analytics {
class AnalyticsManager;
}

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

// The analytics facade: adds the default parameters to an event when asked,
// then offers it to every registered back-end, in the order they registered;
// each takes only what is addressed to it. Also passes the player's
// data-sharing status on to the back-ends.
class AdsAnalytics final : public Quorvane::Core::Platform::Interfaces::IAnalytics,
                           public Quorvane::Core::Platform::Interfaces::IAnalyticsManagerRegistry {
public:
    using Interfaces = Engine::InterfaceList<Quorvane::Core::Platform::Interfaces::IAnalytics,
                                             Quorvane::Core::Platform::Interfaces::IAnalyticsManagerRegistry>;
    using AnalyticsManager = Quorvane::Core::Platform::Analytics::AnalyticsManager;
    using AnalyticsStatus = Quorvane::Core::Platform::Analytics::AnalyticsStatus;

    AdsAnalytics();

    // The status, when one is bound.
    void Inject(Engine::DiContainer& container);

    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_parametersFiller; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override;
    void CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType, bool trackDefaultParams) override;

    void RegisterAnalyticsManager(AnalyticsManager& manager) override;
    void UnregisterAnalyticsManager(AnalyticsManager& manager) override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status);

    const std::vector<AnalyticsManager*>& managers() const { return m_managers; }

    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;

private:
    // The first filler: the map it is given, or a new one.
    static AnalyticsParameters SetDefaultParameters(std::optional<AnalyticsParameters> parameters);
    template <class Visit> void ForEachManager(Visit visit);

    std::vector<AnalyticsManager*> m_managers;
    std::vector<ParametersFillerFunction> m_parametersFiller;
};

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
