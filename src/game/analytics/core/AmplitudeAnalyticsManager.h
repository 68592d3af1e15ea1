#pragma once

#include "engine/ComponentOf.h"
#include "game/analytics/core/AnalyticsManager.h"
#include "game/core/CrossPlatformKey.h"

namespace Platform {
class IAmplitudeClient;
}

namespace Quorvane::Core::Platform::Analytics {

// The in-house collection's back-end: the client is started with the
// endpoint and the key when the back-end is created, and is always ready.
class AmplitudeAnalyticsManager final : public Engine::ComponentOf<AmplitudeAnalyticsManager, AnalyticsManager> {
public:
    AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Inhouse; }
    bool IsInitialized() const override { return true; }

    void Inject(Engine::DiContainer& container) override;
    void Awake() override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

    // Editor-set on the template; only ProdUrl is used.
    Quorvane::Core::Utils::CrossPlatformKey AmplitudeKey;
    std::string ProdUrl;
    std::string DevUrl;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    // The device facts the client may collect, and its session events.
    void SetShareData(bool isEnabled);

    ::Platform::IAmplitudeClient* _client = nullptr;
};

} // namespace Quorvane::Core::Platform::Analytics
