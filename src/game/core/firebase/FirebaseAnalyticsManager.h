#pragma once

#include "engine/ComponentOf.h"
#include "engine/rx/IDisposable.h"
#include "game/analytics/core/AnalyticsManager.h"

class FirebaseManager;

namespace Platform {
class IFirebaseAnalytics;
}

namespace Quorvane::Core::Platform::Analytics {

// Firebase's back-end: ready when the Firebase services are. Init, called
// when the Firebase loading step ends, starts following their readiness.
class FirebaseAnalyticsManager final : public Engine::ComponentOf<FirebaseAnalyticsManager, AnalyticsManager> {
public:
    static constexpr const char* kInstallTimeProperty = "install_dttm";

    AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Firebase; }
    bool IsInitialized() const override;

    void Inject(Engine::DiContainer& container) override;
    void OnDestroy() override;

    // When Firebase is ready already, only the user property is set (events
    // that waited keep waiting until the status changes); otherwise each later
    // change of its readiness runs OnInitialized.
    void Init();
    void OnInitialized() override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    // "install_dttm": the first launch in whole seconds since 1970.
    void SetUserProperty();

    FirebaseManager* m_firebaseManager = nullptr;
    ::Platform::IFirebaseAnalytics* _sdk = nullptr;
    Engine::Rx::Subscription _readiness;
};

} // namespace Quorvane::Core::Platform::Analytics
