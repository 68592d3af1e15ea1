#pragma once

#include "engine/di/Installer.h"

#include <vector>

namespace Ads::Data {
class UAEventsConfig;
}

namespace Quorvane::Core::Platform::Analytics {
class AnalyticsManager;
}

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

// The analytics facade and what goes with it: the user-acquisition settings,
// events controller and loading step, the analytics record and conversion
// data, and the back-ends made from `analyticsTemplates`.
class AdsInstaller final : public Engine::Installer {
public:
    AdsInstaller(::Ads::Data::UAEventsConfig* uaEventsConfig,
                 std::vector<const Quorvane::Core::Platform::Analytics::AnalyticsManager*> analyticsTemplates = {})
        : m_uaEventsConfig(uaEventsConfig), m_analyticsTemplates(std::move(analyticsTemplates))
    {
    }

    void InstallBindings() override;

private:
    ::Ads::Data::UAEventsConfig* m_uaEventsConfig;
    std::vector<const Quorvane::Core::Platform::Analytics::AnalyticsManager*> m_analyticsTemplates;
};

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
