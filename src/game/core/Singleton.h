#pragma once

#include "engine/ComponentOf.h"
#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

#include <mutex>
#include <string>

// A scene component of class T that exists once: Instance finds the one in the
// scene, or creates an object named after T that survives scene loads.
//     class SavesManager : public Singleton<SavesManager> { ... };
// Once any instance of T has been destroyed the application is taken to be
// shutting down, and Instance answers nullptr from then on. Classes that
// override OnDestroy call this one.
template <class T>
class Singleton : public Engine::ComponentOf<T> {
public:
    static T* Instance()
    {
        if (_applicationIsQuitting)
            return nullptr;
        // Recursive: T's Awake may ask for Instance while it is being created.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            if (!Engine::Runtime::HasCurrent()) {
                Engine::Logger::Error("No engine runtime for the " + std::string(Engine::SimpleTypeName<T>()) + " singleton");
                return nullptr;
            }
            Engine::Runtime& runtime = Engine::Runtime::Current();
            T* found = runtime.FindObjectOfType<T>();
            if (!found) {
                Engine::SceneObject& object = runtime.CreateObject(std::string(Engine::SimpleTypeName<T>()));
                found = &object.template AddComponent<T>();
                runtime.DontDestroyOnLoad(object);
            }
            _instance = found;
        }
        return _instance;
    }

    // Forgets the instance and the quitting mark, for a new run in the same
    // process (tests, a restarted headless session).
    static void Reset()
    {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _instance = nullptr;
        _applicationIsQuitting = false;
    }

    void OnDestroy() override
    {
        _applicationIsQuitting = true;
        if (_instance == this)
            _instance = nullptr;
    }

private:
    static inline T* _instance = nullptr;
    static inline std::recursive_mutex _lock;
    static inline bool _applicationIsQuitting = false;
};
