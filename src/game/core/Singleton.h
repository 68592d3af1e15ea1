#pragma once

#include "engine/ComponentOf.h"
#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

#include <cstdlib>
#include <mutex>
#include <string>

// A scene component of class T that exists once per run: Instance finds the one
// in the scene, or creates an object named after T that survives scene loads.
//     class SavesManager : public Singleton<SavesManager> { ... };
// Once any instance of T has been destroyed the application is taken to be
// shutting down, and Instance answers nullptr from then on. Classes that
// override OnDestroy call this one.
//
// What Instance knows lives in the current runtime and goes with it: a created
// instance is destroyed with the runtime's services, the last made first, and
// a new runtime starts with none. Instance with no runtime is a programming
// error: it is logged and the program stops.
template <class T>
class Singleton : public Engine::ComponentOf<T> {
public:
    static T* Instance()
    {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        if (!runtime) {
            Engine::Logger::Error("Singleton " + std::string(Engine::SimpleTypeName<T>()) +
                                  "::Instance() with no engine runtime (used after its teardown?)");
            std::abort();
        }
        // The run is ending: the application is quitting, and nothing new is made.
        if (runtime->tearingDown())
            return nullptr;
        State& state = runtime->services().template Get<State>(Engine::RuntimeServices::KeyOf<State>(), *runtime);
        if (state.applicationIsQuitting)
            return nullptr;
        // Recursive: T's Awake may ask for Instance while it is being created.
        std::lock_guard<std::recursive_mutex> guard(state.lock);
        if (!state.instance) {
            T* found = runtime->FindObjectOfType<T>();
            if (!found) {
                Engine::SceneObject& object = runtime->CreateObject(std::string(Engine::SimpleTypeName<T>()));
                state.created = &object;
                found = &object.template AddComponent<T>();
                runtime->DontDestroyOnLoad(object);
            }
            state.instance = found;
        }
        return state.instance;
    }

    void OnDestroy() override
    {
        Engine::Runtime* runtime = Engine::Runtime::CurrentOrNull();
        State* state = runtime ? runtime->services().template Find<State>() : nullptr;
        if (!state)
            return;
        state->applicationIsQuitting = true;
        if (state->instance == this)
            state->instance = nullptr;
        if (state->created == &this->gameObject())
            state->created = nullptr;
    }

private:
    // The run's instance of T. Torn down with the runtime: an object that
    // Instance made goes with it; one found in the scene stays with the scene.
    struct State {
        explicit State(Engine::Runtime& owner) : runtime(owner) {}
        ~State()
        {
            if (created)
                runtime.DestroyImmediate(*created);
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        Engine::Runtime& runtime;
        T* instance = nullptr;
        Engine::SceneObject* created = nullptr;
        bool applicationIsQuitting = false;
        std::recursive_mutex lock;
    };
};
