/*
 * Owns the root objects and drives their components frame by frame. Register enters an enabled
 * component in the hook lists and queues its Start; Tick then runs the starts, the fixed steps,
 * the updates and the late updates, the systems' own hooks following the components' in each of
 * the last three. Destroy is put off while a frame or a callback runs, since the lists and queues
 * hold raw pointers, and FlushDestroyed carries it out. Entries of a list that may be being walked
 * are blanked and swept out later. Between frames, FrameDue tells when the next Tick is needed and
 * CatchUp accounts for time without frames.
 */
#include "engine/Runtime.h"

#include "engine/ApproximateFontMetrics.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/FreedMemory.h"
#include "engine/HandBackQueue.h"
#include "engine/Logger.h"
#include "engine/SceneVersion.h"
#include "engine/SimulatedClock.h"
#include "engine/TypeName.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>

namespace Engine {

namespace {
constexpr int kUpdateList = 0, kFixedList = 1, kLateList = 2;
// Indexed by the list constants above, as are `_lists`, `_listDirty` and a component's `_slots`;
// the order must match.
constexpr unsigned kListBits[3] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};
// This many objects destroyed in one frame are a page or screen that closed.
constexpr std::size_t kClosedPage = 64;
} // namespace

// Runtimes nest: each remembers the one that was current and its destructor puts that one back, so
// they must be destroyed in the reverse order of their making. A null clock is replaced by a
// simulated one, which `_simulated` points to while `_clock` owns it.
Runtime::Runtime(std::unique_ptr<IClock> clock)
    : _clock(std::move(clock)), _application(*this), _scenes(*this),
      _fontMetrics(std::make_shared<ApproximateFontMetrics>())
{
    if (!_clock) {
        auto simulated = std::make_unique<SimulatedClock>();
        _simulated = simulated.get();
        _clock = std::move(simulated);
    }
    _startTime = _lastTick = _clock->Now();
    _previous = s_current;
    s_current = this;
}

// The services first, the last made first (shared instances take their objects
// with them), then what is left of the scene, then the systems.
Runtime::~Runtime()
{
    _tearingDown = true;
    _services.TearDown();
    // Ends only because DestroyNow takes each root out of `_roots`.
    while (!_roots.empty())
        DestroyNow(*_roots.back());
    // Run again because the OnDestroy hooks above may have used services after the first teardown.
    _services.TearDown();
    _systems.clear();
    // A queue may outlive the runtime, so its back pointer is cleared. Null entries are queues
    // already removed.
    for (HandBackQueue* queue : _handBacks)
        if (queue)
            queue->_runtime = nullptr;
    _wake->SetNotifier(nullptr);
    s_current = _previous;
}

void Runtime::NoCurrent()
{
    Logger::Error("No engine runtime exists");
    std::abort();
}

void Runtime::SetFontMetrics(std::shared_ptr<IFontMetrics> metrics)
{
    // Null is ignored, so the metrics set before stay in use.
    if (metrics)
        _fontMetrics = std::move(metrics);
}

// --- the scene

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(std::move(name));
    return parent ? parent->AddChild(std::move(object)) : AddRoot(std::move(object));
}

// A negative index or one past the end appends. With three roots, index 1 puts the object second,
// and 3 or 7 puts it last.
SceneObject& Runtime::AddRoot(std::unique_ptr<SceneObject> object, int index)
{
    SceneObject& added = *object;
    object->_parent = nullptr;
    object->_isRoot = true;
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
    RectTransform::InvalidateAll();
    added.RefreshActiveInHierarchy();
    return added;
}

Runtime::CallbackScope::~CallbackScope()
{
    // Only the outermost scope flushes, and not during a frame, where Tick does it after the last
    // hooks.
    if (--_runtime._callbackDepth == 0 && !_runtime._inFrame)
        _runtime.FlushDestroyed();
}

void Runtime::Destroy(SceneObject& object)
{
    if (object._destroyPending)
        return;
    // With no frame or callback running, nothing is walking the lists, so the object can go at
    // once. Otherwise it stays usable until the flush, and the pending flag keeps it from being
    // queued twice.
    if (!_inFrame && _callbackDepth == 0) {
        DestroyImmediate(object);
        return;
    }
    object._destroyPending = true;
    _destroyObjects.push_back(&object);
}

void Runtime::Destroy(Component& component)
{
    if (component._destroyPending)
        return;
    if (!_inFrame && _callbackDepth == 0) {
        DestroyNow(component);
        return;
    }
    component._destroyPending = true;
    _destroyComponents.push_back(&component);
}

void Runtime::DestroyImmediate(SceneObject& object)
{
    // Stops a hook from starting the destruction of its own object again while it is under way.
    if (object._destroying)
        return;
    DestroyNow(object);
}

void Runtime::DontDestroyOnLoad(SceneObject& object)
{
    // Made a root first, because DestroySceneRoots looks at the flag on roots only.
    if (object.parent())
        object.SetParent(nullptr);
    object._dontDestroyOnLoad = true;
}

// For "Menu/Panel/Title" the root name is "Menu" and "Panel/Title" is searched below it. Roots may
// share a name: when the rest is not found under one, the next is tried.
SceneObject* Runtime::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->name() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (SceneObject* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void Runtime::DestroySceneRoots()
{
    // Collected first, as each DestroyNow changes `_roots`, which would upset a loop over it.
    std::vector<SceneObject*> doomed;
    for (const auto& root : _roots)
        if (!root->_dontDestroyOnLoad)
            doomed.push_back(root.get());
    for (SceneObject* root : doomed)
        DestroyNow(*root);
}

// --- destruction

std::size_t Runtime::DestroyNow(SceneObject& object)
{
    // Declared first, so it closes last: `owned` frees the objects, and only then are the destroys
    // that the hooks queued carried out.
    CallbackScope scope(*this);
    std::vector<SceneObject*> subtree{&object};
    // The vector grows as it is walked, so the walk is by index. Parents come before their
    // children, and the whole subtree is marked before any hook runs.
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->_destroying = true;
        for (const auto& child : subtree[i]->_children)
            subtree.push_back(child.get());
    }
    object.RefreshActiveInHierarchy(); // OnDisable through the subtree
    for (SceneObject* member : subtree)
        for (const auto& component : member->_components)
            if (component->_awoken) {
                component->OnDestroy();
                component->EndSubscriptions();
            }
    // Systems are told after all the hooks have run, while the objects still exist.
    for (SceneObject* member : subtree)
        ForEachSystem([member](RuntimeSystem& system) { system.OnObjectDestroyed(*member); });
    // Must come after the hooks, which may queue members of this subtree, and before the memory is
    // freed.
    Forget(object);
    auto owned = object.TakeFromParent();
    return subtree.size();
}

void Runtime::DestroyNow(Component& component)
{
    CallbackScope scope(*this);
    // Makes a Destroy of this component from its own hooks do nothing.
    component._destroyPending = true;
    component.Deactivate();
    if (component._awoken)
        component.OnDestroy();
    component.EndSubscriptions();
    ForEachSystem([&component](RuntimeSystem& system) { system.OnComponentDestroyed(component); });
    auto& list = component._owner->_components;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    // Blanked, not erased: RunPendingStarts may be walking this queue by index, and a shift would
    // make it skip an entry.
    std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
    std::erase(_destroyComponents, &component);
    // Erasing frees the component, so the queues above had to let go of it first.
    if (found != list.end())
        list.erase(found);
}

// Drops queued work that points into a subtree about to be freed.
void Runtime::Forget(SceneObject& subtree)
{
    std::unordered_set<const void*> members;
    std::vector<SceneObject*> stack{&subtree};
    while (!stack.empty()) {
        SceneObject* at = stack.back();
        stack.pop_back();
        members.insert(at);
        for (const auto& component : at->_components)
            members.insert(component.get());
        for (const auto& child : at->_children)
            stack.push_back(child.get());
    }
    // Compares addresses only. The destroy queues can be shortened because FlushDestroyed takes
    // the front entry afresh each time; the start queue is blanked for the sake of
    // RunPendingStarts.
    auto doomed = [&](const void* p) { return members.contains(p); };
    std::erase_if(_destroyObjects, doomed);
    std::erase_if(_destroyComponents, doomed);
    for (Component*& pending : _pendingStart)
        if (pending && doomed(pending))
            pending = nullptr;
}

void Runtime::FlushDestroyed()
{
    std::size_t destroyed = 0;
    // Each entry leaves its queue before it is destroyed, since the hooks may add entries and
    // Forget may remove some. Both queues are looked at again each time round, so destroys queued
    // by the hooks are done in the same flush.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        if (!_destroyComponents.empty()) {
            Component* component = _destroyComponents.front();
            _destroyComponents.erase(_destroyComponents.begin());
            DestroyNow(*component);
            continue;
        }
        SceneObject* object = _destroyObjects.front();
        _destroyObjects.erase(_destroyObjects.begin());
        // Counts whole subtrees: one object with 63 descendants reaches the threshold of 64.
        destroyed += DestroyNow(*object);
    }
    // A page or screen closed: what it held goes back to the system, not only to the allocator.
    if (destroyed >= kClosedPage)
        FreedMemory::HandBack();
}

// --- the frame

void Runtime::Register(Component& component)
{
    const unsigned callbacks = component.Callbacks();
    for (int list = 0; list < 3; ++list) {
        // A slot below zero means the component is not in that list. Otherwise it is the index
        // there, which lets Unregister find the entry without a search.
        if ((callbacks & kListBits[list]) && component._slots[list] < 0) {
            component._slots[list] = static_cast<int>(_lists[list].size());
            _lists[list].push_back(&component);
        }
    }
    // Enabled again, it gets its frames until its hooks say otherwise.
    component._asleep = false;
    // A component disabled and enabled again before its Start is queued twice; the `_started`
    // check in RunPendingStarts makes the second entry harmless.
    if (!component._started)
        _pendingStart.push_back(&component);
}

// Blanks the entries because RunList may be walking the list and the other components' slots must
// stay right. Compact closes the gaps.
void Runtime::Unregister(Component& component)
{
    for (int list = 0; list < 3; ++list) {
        if (component._slots[list] >= 0) {
            _lists[list][static_cast<std::size_t>(component._slots[list])] = nullptr;
            component._slots[list] = -1;
            _listDirty[list] = true;
        }
    }
}

void Runtime::Compact(int list)
{
    if (!_listDirty[list])
        return;
    auto& entries = _lists[list];
    // For example [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
    std::erase(entries, nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->_slots[list] = static_cast<int>(i);
    _listDirty[list] = false;
}

void Runtime::RunPendingStarts()
{
    // Starts may enable more components; those start in this pass too.
    for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* component = _pendingStart[i];
        // A component disabled while it waited is dropped here; enabling it queues it again.
        // `_started` is set before the call, so Start runs once even if the component gets queued
        // again meanwhile.
        if (component && component->_enableCalled && !component->_started) {
            component->_started = true;
            component->Start();
        }
    }
    _pendingStart.clear();
}

void Runtime::RunList(int list, void (Component::*hook)())
{
    auto& entries = _lists[list];
    // Components enabled during the pass join at the end; they wait for their Start.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Component* component = entries[i];
        if (component && component->_started) {
            // Cleared before every hook, so a component that wants to sleep on must say so each
            // time.
            component->_asleep = false;
            (component->*hook)();
        }
    }
    Compact(list);
}

void Runtime::Tick()
{
    const double now = _clock->Now();
    // A clock that went backwards counts as no time passed.
    const float elapsed = static_cast<float>(std::max(0.0, now - _lastTick));
    _lastTick = now;
    // Cleared before any hook runs, so a request or wake-up that arrives during this frame calls
    // for another one.
    _frameRequested = false;
    _wake->Take();

    const std::uint64_t pictureBefore = SceneVersion::Picture();
    _inFrame = true;
    _time.unscaledDeltaTime = elapsed;
    _time.unscaledTime += elapsed;
    // The cap applies before the scale: 0.5 s elapsed with a maximum of 0.1 and a scale of 2 gives
    // 0.2. The unscaled times take the full 0.5.
    _time.deltaTime = std::min(elapsed, _time.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup = now - _startTime;
    ++_time.frameCount;

    RunHandBacks();
    ForEachSystem([](RuntimeSystem& system) { system.EarlyUpdate(); });
    RunPendingStarts();

    // What is left over carries to the next frame: with steps of 0.02 and an empty accumulator, a
    // delta of 0.05 runs two steps and leaves 0.01.
    _fixedAccumulator += _time.deltaTime;
    // A small tolerance keeps float noise from skipping a step.
    while (_fixedAccumulator + 1e-9 >= _time.fixedDeltaTime) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        RunList(kFixedList, &Component::FixedUpdate);
        ForEachSystem([](RuntimeSystem& system) { system.FixedUpdate(); });
        _time.inFixedStep = false;
    }

    RunList(kUpdateList, &Component::Update);
    ForEachSystem([](RuntimeSystem& system) { system.Update(); });
    RunList(kLateList, &Component::LateUpdate);
    ForEachSystem([](RuntimeSystem& system) { system.LateUpdate(); });

    // Done while `_inFrame` is still set, so the callback scopes inside do not flush on their own
    // and this one loop takes everything.
    FlushDestroyed();
    _inFrame = false;
    // Outside the frame, so a Destroy made while loading acts at once or when the outermost
    // callback scope closes, not at the end of the next frame.
    _scenes.LoadPendingScene();
    _input.EndFrame();
    // FrameDue compares the picture with this value to notice changes made between frames.
    _pictureAfterFrame = SceneVersion::Picture();
    _frameChangedPicture = _pictureAfterFrame != pictureBefore;
}

void Runtime::RemoveHandBacks(HandBackQueue& queue)
{
    // Blanked, not erased: the queues may be running.
    std::replace(_handBacks.begin(), _handBacks.end(), &queue, static_cast<HandBackQueue*>(nullptr));
}

void Runtime::RunHandBacks()
{
    for (std::size_t i = 0; i < _handBacks.size(); ++i)
        if (HandBackQueue* queue = _handBacks[i])
            queue->RunPosted();
    std::erase(_handBacks, nullptr);
}

void Runtime::CatchUp(double idleSeconds)
{
    // Never more than the time really passed since the last tick. Moving `_lastTick` on leaves the
    // rest to the next Tick: last tick at 10, now 13, idle 2.5 gives 12.5, and a Tick at 13 sees
    // 0.5.
    const double idle = std::min(idleSeconds, _clock->Now() - _lastTick);
    // Written this way round so that NaN is refused too.
    if (!(idle > 0.0))
        return;
    // What the systems' skipping calls back into is destroyed after it, as in a frame.
    CallbackScope scope(*this);
    _lastTick += idle;
    // The maximum delta does not apply here: the whole idle time counts.
    const double scaled = idle * _time.timeScale;
    _time.unscaledTime += idle;
    _time.time += scaled;
    // Fixed steps in the idle time are counted, not run: nothing was due in them.
    _fixedAccumulator += scaled;
    // With steps of 0.02, an accumulated 0.05 counts as two: fixed time gains 0.04 and 0.01 stays.
    const double steps = std::floor((_fixedAccumulator + 1e-9) / _time.fixedDeltaTime);
    _fixedAccumulator -= steps * _time.fixedDeltaTime;
    _time.fixedTime += steps * _time.fixedDeltaTime;
    ForEachSystem([&](RuntimeSystem& system) { system.SkipTime(scaled, idle); });
}

std::vector<std::string> Runtime::DueNowBecause() const
{
    std::vector<std::string> because;
    FrameDue(&because);
    return because;
}

// Returns the earliest time a frame is needed. Without `because` it stops at the first reason for
// a frame now; with it, it goes on and gathers them all.
double Runtime::FrameDue(std::vector<std::string>* because) const
{
    double due = kNeverDue;
    // True when the caller wants only the time, which is now.
    auto now = [&](const auto& reason) {
        due = kDueNow;
        if (!because)
            return true;
        using Reason = std::decay_t<decltype(reason)>;
        if constexpr (std::is_same_v<Reason, std::type_info>)
            because->push_back(DottedClassName(reason));
        else
            because->emplace_back(reason);
        return false;
    };
    const std::pair<bool, const char*> own[] = {
        {_frameRequested, "a request"},
        {_wake->pending(), "a wake-up from another thread"},
        {_input.pending(), "input"},
        {_scenes.loadPending(), "a scene load"},
        {!_pendingStart.empty(), "components to start"},
        {!_destroyObjects.empty() || !_destroyComponents.empty(), "destroys"},
        {_frameChangedPicture || SceneVersion::Picture() != _pictureAfterFrame, "a changed picture"},
    };
    for (const auto& [holds, reason] : own)
        if (holds && now(reason))
            return due;
    // Components with per-frame hooks are awake unless their last hook said otherwise.
    for (const auto& list : _lists)
        for (const Component* component : list) {
            if (!component)
                continue;
            // A sleeping component only contributes its wake-up time. An awake one that is in two
            // lists is named twice.
            if (!component->_started || !component->_asleep) {
                // Through a reference to a polymorphic object, typeid gives the derived class, so
                // the reason names the real component.
                const Component& awake = *component;
                if (now(typeid(awake)))
                    return due;
                continue;
            }
            due = std::min(due, component->_sleepUntil);
        }
    for (const auto& system : _systems) {
        const RuntimeSystem& busy = *system;
        // Systems are asked relative to the last tick, not to the clock's present time.
        const double systemDue = busy.NextFrameDue(_lastTick);
        if (systemDue == kDueNow && now(typeid(busy)))
            return due;
        due = std::min(due, systemDue);
    }
    return due;
}

// By index: a system may add another on first use (AudioSystem::Of, FrameStreams::Of).
void Runtime::ForEachSystem(const std::function<void(RuntimeSystem&)>& action)
{
    // The size is read again each time, so a system added during the pass is visited in it too.
    for (std::size_t i = 0; i < _systems.size(); ++i)
        action(*_systems[i]);
}

// Visits enabled components in scene order, parents before children. Pushing in reverse makes the
// first sibling come off the stack first: roots A (with children B and C) and D give A, B, C, D.
// An inactive object cuts off its whole subtree. Targets are gathered before any call, because the
// action may change the tree.
void Runtime::Broadcast(const std::function<void(Component&)>& action)
{
    std::vector<Component*> targets;
    std::vector<SceneObject*> stack;
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy())
            continue;
        for (const auto& component : object->_components)
            if (component->_enableCalled)
                targets.push_back(component.get());
        for (auto it = object->_children.rbegin(); it != object->_children.rend(); ++it)
            stack.push_back(it->get());
    }
    for (Component* component : targets) {
        // Checked again, as an earlier call may have disabled this component or asked for its
        // destruction.
        if (component->_enableCalled && !component->_destroyPending)
            action(*component);
    }
}

namespace EventDetail {

// Only logs and lets the program go on, unlike NoCurrent, which aborts.
void ReportNoRuntime() { Logger::Error("A class-wide event was subscribed to with no engine runtime; nothing will call it"); }

// The component takes the subscription over; DestroyNow calls its EndSubscriptions after
// OnDestroy.
void GiveTo(Component& owner, Subscription subscription) { owner.Own(std::move(subscription)); }

} // namespace EventDetail

} // namespace Engine
