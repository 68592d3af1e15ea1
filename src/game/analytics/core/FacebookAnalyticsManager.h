#pragma once

#include "engine/ComponentOf.h"
#include "engine/rx/IDisposable.h"
#include "game/analytics/core/AnalyticsManager.h"

namespace Platform {
class IFacebookSdk;
}

namespace Quorvane::Analytics::Facebook {
class FacebookManager;
}

namespace Quorvane::Core::Platform::Analytics {

// The social SDK's back-end: its events wait until the SDK is up.
class FacebookAnalyticsManager final : public Engine::ComponentOf<FacebookAnalyticsManager, AnalyticsManager> {
public:
    AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Facebook; }
    bool IsInitialized() const override;

    void Inject(Engine::DiContainer& container) override;
    void Awake() override;
    void OnDestroy() override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    // Automatic app events and the advertiser id, as far as sharing allows.
    void ApplySharing(AnalyticsStatus status);

    Quorvane::Analytics::Facebook::FacebookManager* m_facebookManager = nullptr;
    ::Platform::IFacebookSdk* _sdk = nullptr;
    Engine::Rx::Subscription _initialized;
};

} // namespace Quorvane::Core::Platform::Analytics
