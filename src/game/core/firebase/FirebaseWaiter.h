#pragma once

#include "engine/rx/IDisposable.h"
#include "game/core/AbstractWaiter.h"

#include <vector>

class FirebaseManager;

namespace Quorvane::Core::Platform::Analytics {
class FirebaseAnalyticsManager;
}

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

class FirebaseConfig;

// The first step of the loading: done when the device token, the analytics
// instance id and the remote values are in, or when the remote values' time-out
// has passed; the remote values are then applied and the Firebase analytics
// back-end starts. It always succeeds.
class FirebaseWaiter final : public Modules::Core::Platform::Waiters::AbstractWaiter {
public:
    static constexpr float WaitDeviceTokenTimeoutSec = 3.0f;

    ~FirebaseWaiter() override { Unsubscribe(); }

    void Inject(Engine::DiContainer& container);
    int Order() const override { return 0; }

protected:
    void Execute() override;

private:
    // Done once the token, the analytics id and the remote values are all in.
    void CompleteWhenAllIn();
    void Complete();
    void Unsubscribe();
    void ApplyFetchedConfigs();

    FirebaseConfig* m_config = nullptr;
    FirebaseManager* m_firebaseManager = nullptr;
    Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager* m_firebaseAnalyticsManager = nullptr;
    std::vector<Engine::Rx::Subscription> m_subscribers;
    bool m_tokenReceived = false;
    bool m_analyticsIdReceived = false;
    bool m_fetchConfigsCompleted = false;
    bool _completed = false;
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
