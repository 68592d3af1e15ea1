#pragma once

#include "engine/ComponentOf.h"
#include "game/analytics/core/AnalyticsManager.h"

namespace Platform {
class IAppsFlyerSdk;
}

namespace Quorvane::Core::Platform::Analytics {

// The attribution service's back-end: always ready; values go as text; when
// sharing is turned off the SDK anonymises the player.
class AppsflyerAnalyticsManager final : public Engine::ComponentOf<AppsflyerAnalyticsManager, AnalyticsManager> {
public:
    AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Appsflyer; }
    bool IsInitialized() const override { return true; }

    void Inject(Engine::DiContainer& container) override;
    void Awake() override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    ::Platform::IAppsFlyerSdk* _sdk = nullptr;
};

} // namespace Quorvane::Core::Platform::Analytics
