#pragma once

#include "engine/Application.h"
#include "engine/IClock.h"
#include "engine/IFontMetrics.h"
#include "engine/Input.h"
#include "engine/PendingWork.h"
#include "engine/RuntimeServices.h"
#include "engine/RuntimeSystem.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WakeSignal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class HandBackQueue;

// The engine's world: the scene tree, the frame loop and the services every
// component may reach (time, input, screen, application, scenes, systems).
// One runtime is current at a time; it is the one made last.
//
// A frame (Tick): clock reading, work handed back from other threads, systems'
// EarlyUpdate (input routing), pending Starts, fixed steps, Update, systems'
// Update (tweens), LateUpdate, systems' LateUpdate (layout), deferred
// destroys, a pending scene load, input reset.
//
// Frames are run on demand (docs/engine.md): NextFrameDue says when the next
// one is needed, from input, requests, wake-ups and work handed back from
// other threads (WakeSignal, HandBackQueue, run first in a frame), pending
// work of the runtime itself, its systems and its components' per-frame hooks.
// A frame that changed the picture is followed by one more, so that hooks
// that slept see what was changed after they ran.
class Runtime {
public:
    // Without a clock the runtime uses a SimulatedClock (see simulatedClock()).
    explicit Runtime(std::unique_ptr<IClock> clock = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current()
    {
        if (!s_current)
            NoCurrent();
        return *s_current;
    }
    static bool HasCurrent() { return s_current != nullptr; }
    // The current runtime, or nullptr when there is none.
    static Runtime* CurrentOrNull() { return s_current; }
    // The current runtime's service T; nullptr outside any runtime and while it has none.
    template <class T> static T* FindCurrent() { return s_current ? s_current->_services.Find<T>() : nullptr; }

    // --- the scene
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object, int index = -1);
    // Destroys at the end of the frame (or now, outside a frame and its callbacks).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DontDestroyOnLoad(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    // A scene object by path from the roots ("Canvas/Board/Cell 7").
    SceneObject* Find(std::string_view path) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // --- the frame
    void Tick();
    // The front end slept through `idleSeconds` since the last frame with no
    // frame due: time moves over them now (systems skip them, see
    // RuntimeSystem::SkipTime), so that what runs before the next frame (a
    // window's events) sees the time as it is, and the next frame's delta
    // leaves them out.
    void CatchUp(double idleSeconds);
    // The clock reading (IClock::Now) that time() stands for: the last
    // frame's start, moved on by CatchUp.
    double clockAtTime() const { return _lastTick; }
    bool inFrame() const { return _inFrame; }
    // The runtime is being destroyed: its services and scene are going.
    bool tearingDown() const { return _tearingDown; }
    // Calls `action` on every active, enabled component (a snapshot: changes made by the calls do not disturb it).
    void Broadcast(const std::function<void(Component&)>& action);

    // --- frames on demand
    // When the next frame is due, on the clock: at or before now for as soon as
    // possible, kNeverDue when only input or a wake-up can make one due.
    double NextFrameDue() const { return FrameDue(nullptr); }
    // What makes the next frame due at once ("input", a component's or
    // system's class...), for finding what keeps a resting screen awake.
    std::vector<std::string> DueNowBecause() const;
    // Main thread: the next frame is due, for state that no hook or system would notice.
    void RequestFrame() { _frameRequested = true; }
    // For other threads, which keep a copy: Wake() makes the next frame due.
    const std::shared_ptr<WakeSignal>& wakeSignal() const { return _wake; }
    // Work handed to other threads whose answers later frames take (see PendingWork).
    const std::shared_ptr<PendingWork>& pendingWork() const { return _pendingWork; }

    // --- services
    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }
    const IClock& clock() const { return *_clock; }
    // The clock when the runtime made its own; nullptr with a real clock.
    class SimulatedClock* simulatedClock() const { return _simulated; }
    Input& input() { return _input; }
    Screen& screen() { return _screen; }
    Application& application() { return _application; }
    SceneManager& scenes() { return _scenes; }
    const IFontMetrics& fontMetrics() const { return *_fontMetrics; }
    void SetFontMetrics(std::shared_ptr<IFontMetrics> metrics);
    // Shared instances, settings records and class-wide listeners of this run.
    RuntimeServices& services() { return _services; }

    template <class T> T& AddSystem(std::unique_ptr<T> system);
    template <class T> T* GetSystem() const;
    // Calls `action` on every system, including ones added by the calls.
    void ForEachSystem(const std::function<void(RuntimeSystem&)>& action);

    // --- used by components and scenes
    // Marks lifecycle callbacks running outside a frame: destroys asked for
    // meanwhile wait until the outermost callback has returned, so nothing is
    // freed while it is still being woken or switched off.
    class CallbackScope {
    public:
        explicit CallbackScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._callbackDepth; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        Runtime& _runtime;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void DestroySceneRoots();

private:
    friend class SceneObject;
    friend class HandBackQueue;

    void AddHandBacks(HandBackQueue& queue) { _handBacks.push_back(&queue); }
    void RemoveHandBacks(HandBackQueue& queue);
    void RunHandBacks();
    // NextFrameDue, naming in `because` (when given) everything that is due now instead of stopping at the first.
    double FrameDue(std::vector<std::string>* because) const;

    [[noreturn]] static void NoCurrent();

    void RunPendingStarts();
    void RunList(int list, void (Component::*hook)());
    void Compact(int list);
    void FlushDestroyed();
    // The objects destroyed: `object` and those under it.
    std::size_t DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Forget(SceneObject& subtree);

    std::unique_ptr<IClock> _clock;
    SimulatedClock* _simulated = nullptr;
    double _startTime = 0.0;
    double _lastTick = 0.0;
    double _fixedAccumulator = 0.0;
    TimeState _time;
    Input _input;
    Screen _screen;
    Application _application;
    SceneManager _scenes;
    std::shared_ptr<IFontMetrics> _fontMetrics;
    std::vector<std::unique_ptr<RuntimeSystem>> _systems;
    RuntimeServices _services;

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _lists[3];
    bool _listDirty[3] = {false, false, false};
    std::vector<Component*> _pendingStart;
    std::vector<SceneObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;
    bool _inFrame = false;
    bool _tearingDown = false;
    bool _frameRequested = false;
    std::uint64_t _pictureAfterFrame = 0; // SceneVersion::Picture at the end of the last frame
    bool _frameChangedPicture = true;
    std::shared_ptr<WakeSignal> _wake = std::make_shared<WakeSignal>();
    std::shared_ptr<PendingWork> _pendingWork = std::make_shared<PendingWork>();
    std::vector<HandBackQueue*> _handBacks;
    int _callbackDepth = 0;
    Runtime* _previous = nullptr;

    static inline Runtime* s_current = nullptr;
};

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) const
{
    for (const auto& root : _roots)
        if (T* found = root->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> found;
    for (const auto& root : _roots) {
        auto more = root->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T> T& Runtime::AddSystem(std::unique_ptr<T> system)
{
    T& added = *system;
    _systems.push_back(std::move(system));
    return added;
}

template <class T> T* Runtime::GetSystem() const
{
    for (const auto& system : _systems)
        if (auto* found = dynamic_cast<T*>(system.get()))
            return found;
    return nullptr;
}

} // namespace Engine
