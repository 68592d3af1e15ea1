#pragma once

namespace Quorvane::Core::Platform::Analytics {
class AnalyticsManager;
}

namespace Quorvane::Core::Platform::Interfaces {

// Where the analytics back-ends sign in while they are enabled (the analytics router),
// so a back-end knows it without knowing the router.
class IAnalyticsManagerRegistry {
public:
    virtual ~IAnalyticsManagerRegistry() = default;
    virtual void RegisterAnalyticsManager(Analytics::AnalyticsManager& manager) = 0;
    virtual void UnregisterAnalyticsManager(Analytics::AnalyticsManager& manager) = 0;
};

} // namespace Quorvane::Core::Platform::Interfaces
