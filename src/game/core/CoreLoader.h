#pragma once

#include "engine/di/IInjectable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "game/core/IWaitersController.h"
#include "game/core/RootSingletonManager.h"

namespace Modules::Core::Loading::Scripts {

// Runs the loading command once, when it starts, and tells when it has ended
// (whether it succeeded or not).
class CoreLoader final : public Quorvane::Core::Utils::RootSingletonManager<CoreLoader>, public Engine::IInjectable {
public:
    CoreLoader() = default;
    // A copy from the template starts fresh.
    CoreLoader(const CoreLoader& other) : RootSingletonManager<CoreLoader>(other), Engine::IInjectable(other) {}

    void Inject(Engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

    // Once, when the loading has ended.
    Engine::Rx::Observable<Engine::Rx::Unit> LoadingCompleted() const { return _loadingCompleted.AsObservable(); }
    bool loadingCompleted() const { return _completed; }

    Platform::Interfaces::IWaitersController* m_waitersController = nullptr;

private:
    void Finish();

    Platform::Commands::AbstractCommand* _loader = nullptr;
    Engine::Rx::Subscription _task;
    bool _completed = false;
    Engine::Rx::Subject<Engine::Rx::Unit> _loadingCompleted;
};

} // namespace Modules::Core::Loading::Scripts
