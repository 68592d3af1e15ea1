#pragma once

#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"
#include "engine/rx/FrameStreams.h"

#include <string>

namespace Quorvane::Core::Utils {

// A scene component of class T that keeps the first copy for the whole run:
// copies that wake later (with a later scene, or a second container) remove
// themselves.
//     class CoreLoader : public RootSingletonManager<CoreLoader> { ... };
// Classes that override Awake or OnDestroy call these first; an Awake stops
// when isDuplicate() is set after it. `Instance` reads the current runtime's
// copy (nullptr when there is none, or no runtime).
template <class T>
class RootSingletonManager : public Engine::ComponentOf<T> {
    struct State {
        T* instance = nullptr;
    };
    static State* CurrentState(bool create)
    {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime)
            return nullptr;
        auto& services = runtime->services();
        return create ? &services.template Get<State>() : services.template Find<State>();
    }

public:
    // Reads like the pointer it stands for: `T* loader = CoreLoader::Instance;`.
    struct InstanceOfRun {
        operator T*() const
        {
            const State* state = CurrentState(false);
            return state ? state->instance : nullptr;
        }
        T* operator->() const { return *this; }
    };
    static constexpr InstanceOfRun Instance{};

    RootSingletonManager() = default;
    // A copy made from a template starts fresh: it has not woken yet.
    RootSingletonManager(const RootSingletonManager& other) : Engine::ComponentOf<T>(other) {}

    void Awake() override
    {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        Engine::SceneObject& object = this->gameObject();
        State& state = *CurrentState(true);
        if (state.instance && state.instance != this) {
            _duplicate = true;
            RemoveDuplicate(runtime, object);
            return;
        }
        object.SetName(std::string(Engine::SimpleTypeName<T>()));
        if (object.parent())
            object.SetParent(nullptr);
        state.instance = static_cast<T*>(this);
        runtime.DontDestroyOnLoad(object);
    }

    void OnDestroy() override
    {
        _pendingRemoval.Dispose();
        if (State* state = CurrentState(false); state && state->instance == this)
            state->instance = nullptr;
    }

    bool isDuplicate() const { return _duplicate; }

private:
    // Switched off at once, so none of its components runs; freed at the end
    // of a frame, because the engine cannot free an object while it is still
    // waking it up.
    void RemoveDuplicate(Engine::Runtime& runtime, Engine::SceneObject& object)
    {
        object.SetActive(false);
        if (runtime.inFrame()) {
            runtime.Destroy(object);
            return;
        }
        _pendingRemoval = Engine::Rx::FrameStreams::EveryUpdate().First().Subscribe([this](const long&) {
            Engine::Runtime::Current().Destroy(this->gameObject());
        });
    }

    bool _duplicate = false;
    Engine::Rx::Subscription _pendingRemoval;
};

} // namespace Quorvane::Core::Utils
