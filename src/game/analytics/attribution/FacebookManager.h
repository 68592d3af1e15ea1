#pragma once

#include "engine/di/IInjectable.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/core/RootSingletonManager.h"

namespace Platform {
class IFacebookSdk;
}

namespace Quorvane::Analytics::Facebook {

// Starts the social SDK once; IsInitialized turns true when it is up, which
// is what the Facebook back-end waits for.
class FacebookManager final : public Quorvane::Core::Utils::RootSingletonManager<FacebookManager>, public Engine::IInjectable {
public:
    FacebookManager() = default;
    // A copy from the template starts fresh.
    FacebookManager(const FacebookManager& other) : RootSingletonManager<FacebookManager>(other), Engine::IInjectable(other) {}

    void Inject(Engine::DiContainer& container) override;
    void Start() override;

    void TryInit();
    const Engine::Rx::ReactiveProperty<bool>& IsInitialized() const { return m_isInitialized; }
    // Whether the SDK last said the game is shown (it covers the game with its own pages at times).
    const Engine::Rx::ReactiveProperty<bool>& IsGameShown() const { return m_isGameShown; }

private:
    void InitCallback();

    ::Platform::IFacebookSdk* m_sdk = nullptr;
    bool m_underInitialization = false;
    Engine::Rx::ReactiveProperty<bool> m_isInitialized{false};
    Engine::Rx::ReactiveProperty<bool> m_isGameShown{true};
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

} // namespace Quorvane::Analytics::Facebook
