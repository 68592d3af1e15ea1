/*
 * Stores, advances and ends the tweens of one runtime. Tweens live in reused slots named by index
 * and generation; _roots lists those that run on their own, and _byTarget files them by target for
 * Kill. Each frame Advance hands every root's new time to Goto, which runs callbacks and either
 * writes a value through Apply or moves nested entries through Sweep. Ending a tween only marks
 * its slot: Flush clears and frees slots once _depth is back to zero, so callbacks may make or
 * kill tweens while the code above them still holds their slots.
 */
#include "engine/tween/TweenManager.h"

#include "engine/Component.h"
#include "engine/Logger.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>
#include <variant>

namespace Engine {

namespace {

// Index = manager id; id 0 is no manager, so a default handle resolves to nothing.
std::vector<TweenManager*>& Registry()
{
    // Built on first use, so the list exists whenever the first manager is made.
    static std::vector<TweenManager*> managers{nullptr};
    return managers;
}

constexpr std::uint32_t kNone = TweenSlot::kNone;

// Frame times are floats: a tween of 0.1 s must end after ten 0.01 s frames,
// not eleven, so boundaries count as reached this close to them.
constexpr double kSlack = 1e-5;

// A damped swing over progress t: away from the rest value and back `vibrato`
// times, the backward half of each swing scaled by `elasticity`.
float PunchCurve(float t, int vibrato, float elasticity)
{
    if (t <= 0.0f || t >= 1.0f)
        return 0.0f;
    // With vibrato 1, t = 0.25 gives 1 * 0.75 = 0.75. At t = 0.75 the sine is -1, so an elasticity
    // of 0.5 gives -0.5 * 0.25 = -0.125.
    float swing = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
    if (swing < 0.0f)
        swing *= elasticity;
    return swing * (1.0f - t);
}

bool IsValueTween(TweenProperty property)
{
    // Delayed calls and sequences carry no value, so starting, applying and From() must leave
    // their start and end alone.
    return property != TweenProperty::None && property != TweenProperty::Sequence;
}

// Entries stay in time order; one at the same time as others goes after them.
void InsertItem(std::vector<SequenceItem>& items, SequenceItem item)
{
    // upper_bound finds the place behind equal positions, which keeps callbacks at the same time
    // in the order they were added.
    const auto at = std::upper_bound(items.begin(), items.end(), item.position,
                                     [](double p, const SequenceItem& other) { return p < other.position; });
    items.insert(at, std::move(item));
}

// The custom accessor variant holds either nothing or one of these.
template <class Access> constexpr bool IsAccessor = !std::is_same_v<std::decay_t<Access>, std::monostate>;

// Picks the reader that matches a custom accessor's value type; any type besides these four fails
// to compile.
template <class T> T ValueAs(const TweenValue& value)
{
    if constexpr (std::is_same_v<T, float>)
        return value.AsFloat();
    else if constexpr (std::is_same_v<T, Vector2>)
        return value.AsVector2();
    else if constexpr (std::is_same_v<T, Vector3>)
        return value.AsVector3();
    else {
        static_assert(std::is_same_v<T, Color>);
        return value.AsColor();
    }
}

} // namespace

// The id is the list's size before this manager is added, which makes it the manager's own index.
TweenManager::TweenManager(Runtime& runtime) : _runtime(runtime), _id(static_cast<std::uint32_t>(Registry().size()))
{
    Registry().push_back(this);
}

// The entry is emptied, not removed: other ids keep their meaning, and handles of this manager
// resolve to null since ids are not given out again.
TweenManager::~TweenManager() { Registry()[_id] = nullptr; }

TweenManager& TweenManager::Of(Runtime& runtime)
{
    // Made on first demand and then owned by the runtime as one of its systems.
    if (auto* manager = runtime.GetSystem<TweenManager>())
        return *manager;
    return runtime.AddSystem(std::make_unique<TweenManager>(runtime));
}

TweenManager& TweenManager::Current() { return Of(Runtime::Current()); }

TweenManager* TweenManager::FromId(std::uint32_t id)
{
    const auto& managers = Registry();
    // The bounds check covers ids that were never given out; a destroyed manager's entry gives
    // null by itself.
    return id < managers.size() ? managers[id] : nullptr;
}

// --- slots

TweenSlot* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const
{
    if (index >= _slotCount)
        return nullptr;
    TweenSlot& slot = Slot(index);
    // End raises the generation, so a handle made before it no longer matches, even after the slot
    // serves a new tween.
    return slot.alive && slot.generation == generation ? &slot : nullptr;
}

std::pair<std::uint32_t, TweenSlot*> TweenManager::Allocate(TweenProperty property, float duration)
{
    // Flushing first lets slots of ended tweens be reused right away. Inside a callback it does
    // nothing, and a new slot may be taken instead.
    Flush();
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        // Slots come in blocks of kChunkMask + 1, and a new block is added when the count reaches
        // a multiple of that. Existing blocks stay where they are, so a slot reference survives
        // the making of other tweens.
        if ((_slotCount & kChunkMask) == 0)
            _chunks.push_back(std::make_unique<TweenSlot[]>(kChunkMask + 1));
        index = _slotCount++;
    }
    TweenSlot& slot = Slot(index);
    slot.alive = true;
    // Slot indexes are reused in any order, so this rising number is what tells which tween is
    // older.
    slot.made = ++_made;
    slot.property = property;
    slot.duration = std::max(0.0f, duration);
    // New tweens go to the end of the run list, which lets Advance leave out those made during its
    // pass.
    _roots.push_back({index, slot.generation});
    return {index, &slot};
}

Tween TweenManager::Handle(std::uint32_t index) const { return Tween(_id, index, Slot(index).generation); }

void TweenManager::Retarget(std::uint32_t index, const TweenTarget& target)
{
    TweenSlot& slot = Slot(index);
    slot.target = target.identity;
    slot.owner = target.owner;
    // Filed under the tween that runs it; the old target's list forgets it when next read.
    std::uint32_t root = index;
    // Kill by target acts on tweens that run on their own, so a nested tween has to lead to its
    // outermost sequence.
    while (Slot(root).parent != kNone)
        root = Slot(root).parent;
    Index(root, slot);
}

// Frees dead slots and drops finished or nested tweens from the run list, but
// only when no tween code is on the stack. The run list is compacted once half
// of it is stale, so a kill costs nothing per running tween.
void TweenManager::Flush()
{
    // A method further up the stack may still hold a slot or walk _roots, so nothing may be freed
    // or moved yet.
    if (_depth > 0)
        return;
    // With ten entries the list is compacted at the fifth stale one; until then readers skip stale
    // entries through IsRoot.
    if (_staleRoots > 0 && _staleRoots * 2 >= _roots.size()) {
        std::erase_if(_roots, [this](const Entry& entry) { return !IsRoot(entry); });
        _staleRoots = 0;
    }
    if (_indexed >= _pruneAt)
        PruneIndex();
    if (_graveyard.empty())
        return;
    // Releasing callbacks may run destructors that touch tweens: keep slots pinned meanwhile.
    std::vector<std::uint32_t> dead;
    // Tweens ended by the destructors below land in the emptied graveyard and wait for a later
    // flush, so `dead` does not change under the loop.
    dead.swap(_graveyard);
    ++_depth;
    for (std::uint32_t index : dead) {
        TweenSlot& slot = Slot(index);
        // The generation outlives the reset; starting it afresh would let an old handle match the
        // slot's next tween.
        const std::uint32_t generation = slot.generation;
        slot = TweenSlot{};
        slot.generation = generation;
    }
    --_depth;
    // Slots become available only after all of them are cleared, so a tween made by one of those
    // destructors cannot land in a slot about to be reset.
    _free.insert(_free.end(), dead.begin(), dead.end());
}

// --- making tweens

Tween TweenManager::Create(TweenProperty property, void* subject, const TweenTarget& target, const TweenValue& end,
                           float duration)
{
    // The end is stored as given. Whether it is absolute or an offset is settled in Capture, when
    // the tween starts, so SetRelative can still follow.
    auto [index, slot] = Allocate(property, duration);
    slot->subject = subject;
    slot->target = target.identity;
    slot->owner = target.owner;
    Index(index, *slot);
    slot->end = end.v;
    slot->dims = end.dims;
    return Handle(index);
}

Tween TweenManager::CreateCustom(CustomTweenAccessor accessor, const TweenValue& end, float duration)
{
    // The order must match the alternatives of the accessor variant, since its index picks the
    // kind; the first stands for an empty accessor.
    static constexpr TweenProperty kinds[] = {TweenProperty::None, TweenProperty::CustomFloat,
                                              TweenProperty::CustomVector2, TweenProperty::CustomVector3,
                                              TweenProperty::CustomColor};
    const TweenProperty property = kinds[accessor.index()];
    Tween tween = Create(property, nullptr, {}, end, duration);
    // Moved only after its index has been read for the kind.
    Slot(tween._index).custom = std::move(accessor);
    return tween;
}

Tween TweenManager::CreatePunch(TweenProperty property, void* subject, const TweenTarget& target,
                                const TweenValue& punch, float duration, int vibrato, float elasticity)
{
    // The punch vector travels as the end value; Capture later uses it as the size of the swing
    // instead of a destination.
    Tween tween = Create(property, subject, target, punch, duration);
    TweenSlot& slot = Slot(tween._index);
    slot.punch = true;
    slot.ease = Ease::Linear; // the swing already slows down towards the end
    // A vibrato of 0 would make the sine zero throughout and nothing would move. Elasticity 0
    // removes the backward swing, and 1 keeps it in full.
    slot.vibrato = std::max(1, vibrato);
    slot.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return tween;
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> call)
{
    // The wait is the tween's duration, so a delay set on the handle is added to it. Goto runs the
    // call when the duration is over.
    auto [index, slot] = Allocate(TweenProperty::None, delay);
    slot->call = std::move(call);
    return Handle(index);
}

Sequence TweenManager::CreateSequence()
{
    // Starts with no length; nested tweens, callbacks and intervals extend it.
    auto [index, slot] = Allocate(TweenProperty::Sequence, 0.0f);
    return Sequence(_id, index, slot->generation);
}

// --- From

void TweenManager::FromEnd(std::uint32_t index)
{
    TweenSlot& slot = Slot(index);
    if (!IsValueTween(slot.property) || slot.punch || slot.started) {
        Logger::Warning("From() needs a value tween that has not started");
        return;
    }
    // Swaps the two ends: a target at 10 and a tween made to 50 gives start 50 and end 10. If
    // relative, 50 is an offset and the start is 60.
    std::array<float, 4> current{};
    Read(slot, current);
    for (int c = 0; c < slot.dims; ++c)
        slot.start[c] = slot.relative ? current[c] + slot.end[c] : slot.end[c];
    slot.end = current;
    slot.startKnown = true;
    // Tells Capture that the end is now a real value, so a relative tween does not add its start
    // to it again.
    slot.endResolved = true;
    Write(slot, slot.start);
}

void TweenManager::FromValue(std::uint32_t index, const TweenValue& start)
{
    TweenSlot& slot = Slot(index);
    // The number of components must match, or part of the start value would be missing or ignored.
    if (!IsValueTween(slot.property) || slot.punch || slot.started || start.dims != slot.dims) {
        Logger::Warning("From(value) needs a value tween of the same kind that has not started");
        return;
    }
    // The end stays unresolved here, so for a relative tween it counts from this start: from 5
    // with an offset of 20 it ends at 25.
    slot.start = start.v;
    slot.startKnown = true;
    Write(slot, slot.start);
}

// --- ending

void TweenManager::KillTween(std::uint32_t index, bool complete)
{
    // Holding the depth keeps the slot in place while callbacks run. When called from another
    // pass, the Flush below returns at once and the outer pass does the work.
    ++_depth;
    if (complete)
        CompleteTween(index);
    else
        End(index);
    --_depth;
    Flush();
}

void TweenManager::CompleteTween(std::uint32_t index)
{
    TweenSlot& slot = Slot(index);
    if (!slot.alive)
        return;
    if (slot.parent != kNone) {
        Logger::Warning("A tween inside a sequence completes with its sequence");
        return;
    }
    // An endless tween needs a finite end to jump to, so it is cut after its current pass. With
    // delay 1, duration 2 and time 6, two passes are complete, loops becomes 3 and the end is at
    // 7. The limit leaves room for the + 1 in an int.
    if (slot.loops < 0) {
        const bool running = slot.started && slot.duration > 0.0 && slot.time > slot.delay;
        const double pass = running ? std::floor((slot.time - slot.delay) / slot.duration) : 0.0;
        slot.loops = static_cast<int>(std::min(pass, static_cast<double>(std::numeric_limits<int>::max() - 1))) + 1;
    }
    const std::uint32_t generation = slot.generation;
    Goto(index, FullDuration(slot), true);
    // Goto normally ends the tween itself. It does not when Complete is called from the tween's
    // own onComplete, where the tween already counts as completed, so it is ended here.
    if (Resolve(index, generation))
        End(index);
}

void TweenManager::End(std::uint32_t index)
{
    TweenSlot& slot = Slot(index);
    if (!slot.alive)
        return;
    // Marked dead before any callback runs: handles are inactive by then, and a second End on the
    // same tween returns at once.
    slot.alive = false;
    ++slot.generation;
    _graveyard.push_back(index);
    // A nested tween's run-list entry was already counted as stale when it was nested.
    if (slot.parent == kNone)
        ++_staleRoots;
    // Nested tweens end first, so their onKill runs before the sequence's own. Those killed
    // earlier no longer resolve and are skipped.
    for (const SequenceItem& item : slot.items)
        if (Child(item))
            End(item.child);
    if (slot.onKill)
        slot.onKill();
}

// --- sequences

bool TweenManager::CanBuild(const TweenSlot& sequence) const
{
    // The nested case also rules out cycles: once A is inside B, A accepts nothing more, so B
    // cannot be put into A.
    if (sequence.property != TweenProperty::Sequence || sequence.started || sequence.parent != kNone) {
        Logger::Warning("A sequence can only be built before it starts and before it is nested");
        return false;
    }
    return true;
}

bool TweenManager::Nest(std::uint32_t sequence, std::uint32_t child, double position)
{
    TweenSlot& owner = Slot(sequence);
    if (!CanBuild(owner))
        return false;
    TweenSlot& nested = Slot(child);
    // A started tween has already captured its start value and spent some of its time, so it
    // cannot be placed anew.
    if (child == sequence || nested.parent != kNone || nested.started) {
        Logger::Warning("Only a tween that has not started and is in no sequence can join a sequence");
        return false;
    }
    if (nested.loops < 0) {
        Logger::Warning("A tween inside a sequence cannot loop for ever; it plays once");
        nested.loops = 1;
    }
    // From here on IsRoot is false for the child, so Advance passes over its entry and only the
    // sequence moves it.
    nested.parent = sequence;
    ++_staleRoots;
    // The child's targets, and those of anything nested in it, must now lead to this sequence for
    // Kill to find it.
    IndexNested(sequence, nested);
    position = std::max(0.0, position);
    // The generation is kept with the index so that a child killed later is not confused with the
    // next tween in its slot.
    InsertItem(owner.items, SequenceItem{position, child, nested.generation, {}, false});
    // A child at 2 with delay 0.5 and duration 1 stretches the sequence to 3.5. The length is
    // taken now, so a longer delay set on the child later does not extend the sequence.
    owner.duration = std::max(owner.duration, position + FullDuration(nested));
    owner.lastInsert = position;
    return true;
}

void TweenManager::AddCallback(std::uint32_t sequence, double position, std::function<void()> callback)
{
    TweenSlot& owner = Slot(sequence);
    if (!CanBuild(owner))
        return;
    position = std::max(0.0, position);
    // An entry with no child is a callback. lastInsert stays put, so a Join after it still lines
    // up with the last tween.
    InsertItem(owner.items, SequenceItem{position, kNone, 0, std::move(callback), false});
    owner.duration = std::max(owner.duration, position);
}

void TweenManager::Prepend(std::uint32_t sequence, double seconds)
{
    TweenSlot& owner = Slot(sequence);
    if (!CanBuild(owner))
        return;
    seconds = std::max(0.0, seconds);
    // All entries shift by the same amount, so they stay sorted. lastInsert shifts too, or a later
    // Join would land too early.
    for (SequenceItem& item : owner.items)
        item.position += seconds;
    owner.duration += seconds;
    owner.lastInsert += seconds;
}

// --- by target

bool TweenManager::BelongsTo(const TweenSlot& slot, const void* target) const
{
    // A sequence belongs to the targets of everything nested in it, so killing one nested tween's
    // target ends the whole sequence.
    if (slot.target == target || slot.owner == target)
        return true;
    for (const SequenceItem& item : slot.items)
        if (const TweenSlot* child = Child(item); child && BelongsTo(*child, target))
            return true;
    return false;
}

TweenSlot* TweenManager::Child(const SequenceItem& item) const
{
    // Null both for a callback and for a nested tween that was killed; callers that treat them
    // differently test item.child themselves.
    return item.child == kNone ? nullptr : Resolve(item.child, item.generation);
}

bool TweenManager::IsRoot(const Entry& entry) const
{
    // False for ended tweens and for those moved into a sequence, whose old entries may still be
    // listed.
    const TweenSlot* slot = Resolve(entry.index, entry.generation);
    return slot && slot->parent == kNone;
}

void TweenManager::Index(std::uint32_t root, const TweenSlot& slot)
{
    const Entry entry{root, Slot(root).generation};
    // Filed under target and owner, so a Kill with either finds it, but once when they are the
    // same. Null is never used as a key.
    if (slot.target) {
        _byTarget[slot.target].push_back(entry);
        ++_indexed;
    }
    if (slot.owner && slot.owner != slot.target) {
        _byTarget[slot.owner].push_back(entry);
        ++_indexed;
    }
}

void TweenManager::IndexNested(std::uint32_t root, const TweenSlot& slot)
{
    // A nested sequence brings its own children, which are filed under the same outermost tween.
    Index(root, slot);
    for (const SequenceItem& item : slot.items)
        if (const TweenSlot* child = Child(item))
            IndexNested(root, *child);
}

// Keeps the entries that still name a tween running on its own that belongs to
// `target`, once each, in making order. False when none is left.
bool TweenManager::Prune(std::vector<Entry>& entries, const void* target) const
{
    // Entries also go when the tween was given another target, which is how Retarget gets away
    // with leaving the old list alone.
    std::erase_if(entries, [&](const Entry& entry) { return !IsRoot(entry) || !BelongsTo(Slot(entry.index), target); });
    // Duplicates share a slot and so the same `made` number; sorting puts them side by side, as
    // unique needs.
    std::sort(entries.begin(), entries.end(),
              [this](const Entry& a, const Entry& b) { return Slot(a.index).made < Slot(b.index).made; });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [](const Entry& a, const Entry& b) { return a.index == b.index; }),
                  entries.end());
    return !entries.empty();
}

// Every list at once, when the entries have doubled since the last time: paid
// for by the tweens filed meanwhile.
void TweenManager::PruneIndex()
{
    _indexed = 0;
    for (auto at = _byTarget.begin(); at != _byTarget.end();) {
        if (Prune(at->second, at->first)) {
            _indexed += at->second.size();
            ++at;
        } else {
            at = _byTarget.erase(at);
        }
    }
    // With 3000 entries left, the next full pass comes at 6000; with 100 left, at the minimum of
    // 1024.
    _pruneAt = std::max<std::size_t>(1024, 2 * _indexed);
}

const std::vector<TweenManager::Entry>* TweenManager::Listed(const void* target)
{
    const auto found = _byTarget.find(target);
    if (found == _byTarget.end())
        return nullptr;
    std::vector<Entry>& entries = found->second;
    const std::size_t before = entries.size();
    const bool any = Prune(entries, target);
    // The total drops by what was removed here, or PruneIndex would come due too early.
    _indexed -= before - entries.size();
    if (any)
        return &entries;
    // An empty list is erased, so a target whose tweens have ended does not keep a key in the map.
    _byTarget.erase(found);
    return nullptr;
}

int TweenManager::Kill(const void* target, bool complete)
{
    // Tweens without a target hold null there, so a null argument would match them in BelongsTo.
    if (!target)
        return 0;
    const std::vector<Entry>* listed = Listed(target);
    if (!listed)
        return 0;
    // A copy: callbacks may make tweens, which files them.
    const std::vector<Entry> roots = *listed;
    int count = 0;
    ++_depth;
    for (const auto& [index, generation] : roots) {
        if (!Resolve(index, generation))
            continue; // ended by an earlier one's callbacks
        // Counts tweens that run on their own: a sequence is one, however many tweens it holds.
        ++count;
        KillTween(index, complete); // flushes nothing while the outer pass holds the depth
    }
    --_depth;
    // What is left under the target was made by the callbacks; the rest goes.
    Listed(target);
    Flush();
    return count;
}

int TweenManager::Complete(const void* target) { return Kill(target, true); }

bool TweenManager::IsTweening(const void* target) const
{
    if (!target)
        return false;
    const auto found = _byTarget.find(target);
    if (found == _byTarget.end())
        return false;
    // Being const, this cannot prune the list, so each entry is checked for being out of date.
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const Entry& entry) { return IsRoot(entry) && BelongsTo(Slot(entry.index), target); });
}

int TweenManager::activeCount() const
{
    // Stale entries may still be in the run list, so its size would be too high. A sequence counts
    // once.
    return static_cast<int>(std::count_if(_roots.begin(), _roots.end(), [this](const Entry& entry) { return IsRoot(entry); }));
}

void TweenManager::OnObjectDestroyed(SceneObject& object)
{
    // A tween writes through a plain pointer to its subject, so those filed under a destroyed
    // object must end before the next frame.
    if (_byTarget.contains(&object))
        Kill(&object);
}

void TweenManager::OnComponentDestroyed(Component& component)
{
    const void* identity = static_cast<const Component*>(&component);
    if (_byTarget.contains(identity))
        Kill(identity);
}

// --- playing

void TweenManager::Update() { Advance(_runtime.time().deltaTime, _runtime.time().unscaledDeltaTime); }

// Acts as one long frame of the given lengths; sequences still run their callbacks in time order,
// because Sweep divides the way.
void TweenManager::SkipTime(double scaled, double unscaled) { Advance(scaled, unscaled); }

void TweenManager::Advance(double scaled, double unscaled)
{
    ++_depth;
    // Tweens made by callbacks during the pass join at the end and wait for the next frame.
    const std::size_t count = _roots.size();
    for (std::size_t k = 0; k < count; ++k) {
        // Copied, because a callback that makes a tween may grow _roots and move its contents.
        const Entry entry = _roots[k];
        if (!IsRoot(entry))
            continue;
        const std::uint32_t index = entry.index;
        const TweenSlot& slot = Slot(index);
        // A slot's time includes its delay, so the delay runs on the same scaled or unscaled clock
        // as the tween.
        Goto(index, slot.time + (slot.ignoreTimeScale ? unscaled : scaled), true);
    }
    --_depth;
    Flush();
}

double TweenManager::NextFrameDue(double clockAtTime) const
{
    const TimeState& time = _runtime.time();
    double due = kNeverDue;
    for (const Entry& entry : _roots) {
        if (!IsRoot(entry))
            continue;
        const TweenSlot& slot = Slot(entry.index);
        // Tween time until it next acts: the end of its delay, or a delayed call's next firing.
        double wait = 0.0;
        // A delayed call without onUpdate shows nothing until it fires, so it can wait for the
        // rest of its duration. Value tweens and sequences past their delay keep a wait of 0.
        if (slot.time + kSlack < slot.delay)
            wait = slot.delay - slot.time;
        else if (slot.property == TweenProperty::None && !slot.onUpdate)
            wait = slot.duration - Locate(slot, slot.time).pos;
        if (wait <= kSlack)
            return kDueNow; // it moves every frame
        // Converts tween time to clock time: 2 seconds left at scale 0.5 are 4 on the clock. At
        // scale 0 the tween never gets there and adds no due time.
        const double scale = slot.ignoreTimeScale ? 1.0 : time.timeScale;
        if (scale > 0.0)
            due = std::min(due, clockAtTime + wait / scale);
    }
    return due;
}

double TweenManager::FullDuration(const TweenSlot& slot) const
{
    // Endless tweens have no last moment; infinity makes the cap in Goto leave their time alone.
    if (slot.loops < 0)
        return std::numeric_limits<double>::infinity();
    // The delay counts once, not for each pass: delay 1, duration 2 and 3 loops make 7.
    return slot.delay + slot.duration * std::max(1, slot.loops);
}

TweenManager::Phase TweenManager::Locate(const TweenSlot& slot, double time) const
{
    const double elapsed = std::max(0.0, time - slot.delay);
    const double duration = slot.duration;
    // A tween without length is at the end of its last pass at once, which also avoids dividing by
    // zero below.
    if (duration <= 0.0)
        return {std::max(slot.loops, 1) - 1, 0.0, true};
    // The slack ends a 0.1 second tween at 0.099995, where float frame times may leave it, and
    // places it exactly on its end.
    if (slot.loops > 0 && elapsed + kSlack >= duration * slot.loops)
        return {slot.loops - 1, duration, true};
    // With duration 2, an elapsed time of 5 is pass 2, counted from 0, at position 1.
    const double passes = std::floor((elapsed + kSlack) / duration);
    int loop = static_cast<int>(std::min(passes, static_cast<double>(std::numeric_limits<int>::max() - 1)));
    if (slot.loops > 0)
        loop = std::min(loop, slot.loops - 1);
    // The slack can enter a pass slightly early: at 1.999995 with duration 2 the pass is already 1
    // and the position would be negative without the clamp.
    return {loop, std::clamp(elapsed - loop * duration, 0.0, duration), false};
}

// Where on the sequence's own timeline a phase is: odd yoyo passes run backwards.
double TweenManager::LocalTime(const TweenSlot& slot, const Phase& phase) const
{
    const bool backwards = slot.loopType == LoopType::Yoyo && (phase.loop & 1);
    // With duration 2, position 0.5 of pass 1 lies at 1.5 on the timeline.
    return backwards ? slot.duration - phase.pos : phase.pos;
}

void TweenManager::Goto(std::uint32_t index, double time, bool callbacks)
{
    TweenSlot* slot = &Slot(index); // slots never move, and are not reused while this runs
    const std::uint32_t generation = slot->generation;
    // Any callback may kill this tween, and End then raises the generation. Each call that can run
    // callbacks is followed by this check, since nothing more may happen to an ended tween.
    auto ended = [&] { return slot->generation != generation; };
    const bool sequence = slot->property == TweenProperty::Sequence;
    // A yoyo sequence begins its odd passes at the end of the timeline and finishes them at 0.
    const auto passStart = [&](int loop) { return slot->loopType == LoopType::Yoyo && (loop & 1) ? slot->duration : 0.0; };
    const auto passEnd = [&](int loop) { return slot->loopType == LoopType::Yoyo && (loop & 1) ? 0.0 : slot->duration; };

    // A long frame cannot carry the tween past its end, so an enclosing sequence sees its time
    // stop there.
    time = std::min(time, FullDuration(*slot));
    const double previous = slot->time;
    const bool wasRunning = slot->started && previous + kSlack >= slot->delay;
    slot->time = time;

    if (time + kSlack < slot->delay) {
        // Only a sequence playing backwards brings a started tween back into its delay.
        if (time < previous && wasRunning) {
            // Puts back the values of the first pass's start. The counters below are cleared so
            // that the passes and the completion are reported again on the way forward.
            if (sequence)
                Rewind(index);
            else
                Apply(*slot, Phase{});
            slot->completedLoops = 0;
            slot->completed = false;
        }
        return;
    }
    if (!slot->started) {
        slot->started = true;
        // Start values are read when the delay is over, not when the tween is made, so a tween
        // appended in a sequence goes on from where the one before it left the target.
        Capture(*slot);
        if (callbacks && slot->onStart) {
            slot->onStart();
            if (ended())
                return;
        }
    }

    const Phase now = Locate(*slot, time);
    if (time < previous) {
        // Played backwards by an enclosing sequence: values only, no callbacks.
        if (sequence) {
            const Phase before = Locate(*slot, previous);
            // Within one pass a single sweep is enough. Across passes it first goes to the start
            // of the old pass, then from the start of the new one to the wanted point; passes in
            // between leave no values behind.
            if (before.loop == now.loop) {
                Sweep(index, LocalTime(*slot, before), LocalTime(*slot, now), false);
            } else {
                Sweep(index, LocalTime(*slot, before), passStart(before.loop), false);
                Sweep(index, passStart(now.loop), LocalTime(*slot, now), false);
            }
        } else {
            Apply(*slot, now);
        }
        // Set back to the passes finished at this time, so playing forwards again reports the
        // later ones again.
        slot->completedLoops = now.loop;
        slot->completed = false;
        return;
    }

    if (sequence) {
        // On its first run the sequence starts at pass 0 and time 0, whatever part of the delay
        // had passed.
        const Phase before = wasRunning ? Locate(*slot, previous) : Phase{};
        double from = wasRunning ? LocalTime(*slot, before) : 0.0;
        // Plays each finished pass to its end, so no entry is missed in a long frame. With a
        // duration of 1 and Restart, going from 0.8 to 2.3 sweeps 0.8 to 1, then 0 to 1, then 0 to
        // 0.3.
        for (int loop = before.loop; loop < now.loop; ++loop) {
            Sweep(index, from, passEnd(loop), callbacks);
            if (ended())
                return;
            // A yoyo pass begins where the last one stopped; the other loop types need the nested
            // tweens back at their start.
            if (slot->loopType != LoopType::Yoyo) {
                Rewind(index);
            } else if (loop & 1) {
                for (SequenceItem& item : slot->items)
                    item.fired = false; // back at the start: the next pass fires them again
            }
            if (ended())
                return;
            from = passStart(loop + 1);
            ++slot->completedLoops;
            if (callbacks && slot->onStepComplete) {
                slot->onStepComplete();
                if (ended())
                    return;
            }
        }
        Sweep(index, from, LocalTime(*slot, now), callbacks);
    } else {
        // A plain tween needs only its final value for this frame, as values passed on the way
        // would be overwritten at once.
        Apply(*slot, now);
    }
    if (ended())
        return;
    // Reports the passes a plain tween finished in this step: with a duration of 1, going from 0.8
    // to 2.3 reports two. A sequence already counted its passes in the loop above.
    while (slot->completedLoops < now.loop) {
        ++slot->completedLoops;
        if (callbacks && slot->onStepComplete) {
            slot->onStepComplete();
            if (ended())
                return;
        }
    }
    if (callbacks && slot->onUpdate) {
        slot->onUpdate();
        if (ended())
            return;
    }
    // A nested tween stays at its end while its sequence plays on, so it must not report
    // completion twice.
    if (!now.finished || slot->completed)
        return;
    // Set before the callbacks, so a callback that completes this tween again does not start them
    // over.
    slot->completed = true;
    slot->completedLoops = std::max(1, slot->loops);
    if (callbacks) {
        // The last pass is reported first, then a delayed call runs, then onComplete; a kill in
        // one of them stops the rest.
        for (auto callback : {&TweenSlot::onStepComplete, &TweenSlot::call, &TweenSlot::onComplete}) {
            if (slot->*callback) {
                (slot->*callback)();
                if (ended())
                    return;
            }
        }
    }
    // A nested tween stays alive after completing, because the sequence may loop or play backwards
    // and need it again. It ends with the sequence.
    if (slot->parent == kNone)
        End(index);
}

// Moves a sequence's nested tweens and callbacks from one point of its own
// timeline to another. Forwards, the way is cut at every callback and every
// end of a nested tween, so that whatever happens in between (a long frame,
// Complete) runs in time order; backwards, values only.
void TweenManager::Sweep(std::uint32_t index, double from, double to, bool callbacks)
{
    TweenSlot* slot = &Slot(index);
    const std::uint32_t generation = slot->generation;
    if (to < from) {
        SweepTo(index, to, false, callbacks);
        return;
    }
    double at = from;
    while (true) {
        double next = to;
        for (const SequenceItem& item : slot->items) {
            const TweenSlot* child = Child(item);
            // A callback's stop is its own position, a nested tween's is its end. From 0 to 5,
            // with a tween ending at 1 and a callback at 3, the sweep stops at 1, 3 and 5.
            const double point = item.position + (child ? FullDuration(*child) : 0.0);
            // Strictly beyond the present point, so each round moves on and the loop ends.
            if (point > at && point < next)
                next = point;
        }
        SweepTo(index, next, true, callbacks);
        if (slot->generation != generation || next >= to)
            return;
        at = next;
    }
}

void TweenManager::SweepTo(std::uint32_t index, double to, bool forwards, bool callbacks)
{
    TweenSlot* slot = &Slot(index);
    const std::uint32_t generation = slot->generation;
    // A started sequence takes no new entries, so the items stay put.
    std::vector<SequenceItem>& items = slot->items;
    if (forwards) {
        for (SequenceItem& item : items) {
            // Entries are sorted by position, so none after this one has been reached either.
            if (to + kSlack < item.position)
                break;
            if (item.child == kNone) {
                if (!item.fired) {
                    // Marked even when callbacks are off, and before the call, so it runs at most
                    // once until a rewind clears the mark.
                    item.fired = true;
                    if (callbacks && item.callback) {
                        item.callback();
                        if (slot->generation != generation)
                            return;
                    }
                }
                continue;
            }
            const TweenSlot* child = Child(item);
            if (!child)
                continue; // killed on its own: the rest plays on
            // Turns the sequence's time into the child's own, its delay included. The cap holds a
            // finished child at its end.
            const double local = std::min(to - item.position, FullDuration(*child));
            // A child already at this time needs no work, but one that has not started must still
            // be entered, even at time 0.
            if (local != child->time || !child->started) {
                Goto(item.child, local, callbacks);
                if (slot->generation != generation)
                    return;
            }
        }
        return;
    }
    // Goes from the last entry to the first, so when two tweens share a property the earlier one
    // writes last and its value remains.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->child == kNone) {
            // Going back to before a callback arms it for the next time forwards.
            if (to < item->position)
                item->fired = false;
            continue;
        }
        const TweenSlot* child = Child(*item);
        // A tween that never started has changed nothing, so there is nothing to take back.
        if (!child || !child->started)
            continue;
        // Before its own position a child rests at its start: going to 1 with a child at 3 gives
        // -2, held at 0.
        const double local = std::clamp(to - item->position, 0.0, FullDuration(*child));
        if (local != child->time) {
            Goto(item->child, local, false);
            if (slot->generation != generation)
                return;
        }
    }
}

// Back to the start of the timeline, ready to play its entries again.
void TweenManager::Rewind(std::uint32_t index)
{
    TweenSlot& slot = Slot(index);
    const std::uint32_t generation = slot.generation;
    // Runs from the end with callbacks off, so started children return to their start values
    // silently.
    Sweep(index, slot.duration, 0.0, false);
    if (slot.generation != generation)
        return;
    // The backward sweep does not clear a callback at position 0, because 0 is not before it, so
    // all marks are cleared here.
    for (SequenceItem& item : slot.items)
        item.fired = false;
}

void TweenManager::Capture(TweenSlot& slot)
{
    if (!IsValueTween(slot.property))
        return;
    // A punch swings around the present value, and the stored end is the size of the swing.
    if (slot.punch) {
        Read(slot, slot.start);
        slot.change = slot.end;
        return;
    }
    // After From() the start is already fixed and shown; reading the target would replace it with
    // whatever is there now.
    if (!slot.startKnown)
        Read(slot, slot.start);
    for (int c = 0; c < slot.dims; ++c) {
        // With start 10 and end 5, the change is -5 for an absolute end and 5 for a relative one.
        const float to = slot.relative && !slot.endResolved ? slot.start[c] + slot.end[c] : slot.end[c];
        slot.change[c] = to - slot.start[c];
    }
}

void TweenManager::Apply(TweenSlot& slot, const Phase& phase)
{
    if (!IsValueTween(slot.property))
        return;
    // A tween without length goes straight to its end value.
    double progress = slot.duration > 0.0 ? phase.pos / slot.duration : 1.0;
    // Turned around before easing, so the way back follows the same curve in reverse: 0.25 into an
    // odd pass reads the curve at 0.75.
    if (slot.loopType == LoopType::Yoyo && (phase.loop & 1))
        progress = 1.0 - progress;
    const float eased = EaseValue(slot.ease, static_cast<float>(progress));
    float factor = eased;
    if (slot.punch)
        factor = PunchCurve(eased, slot.vibrato, slot.elasticity);
    else if (slot.loopType == LoopType::Incremental)
        factor += static_cast<float>(phase.loop);
    std::array<float, 4> value{};
    // The factor is not limited to 0 to 1, since back eases and later incremental passes go beyond
    // it.
    for (int c = 0; c < slot.dims; ++c)
        value[c] = slot.start[c] + slot.change[c] * factor;
    Write(slot, value);
}

void TweenManager::Read(const TweenSlot& slot, std::array<float, 4>& out) const
{
    // The property tells what `subject` points to. This pointer is used only by the transform
    // properties; the others cast it to their own type, so property and subject must match when
    // the tween is made.
    const auto* transform = static_cast<const RectTransform*>(slot.subject);
    switch (slot.property) {
    case TweenProperty::Scale:
        out = TweenValue::Of(transform->localScale()).v;
        return;
    case TweenProperty::AnchoredPosition:
        out = TweenValue::Of(transform->anchoredPosition()).v;
        return;
    case TweenProperty::AnchoredPositionX:
        // Single numbers use the first component and leave the other three as they were.
        out[0] = transform->anchoredPosition().x;
        return;
    case TweenProperty::AnchoredPositionY:
        out[0] = transform->anchoredPosition().y;
        return;
    case TweenProperty::Rotation:
        out[0] = transform->localRotation();
        return;
    case TweenProperty::GraphicColor:
        out = TweenValue::Of(static_cast<const Graphic*>(slot.subject)->color()).v;
        return;
    case TweenProperty::GraphicAlpha:
        out[0] = static_cast<const Graphic*>(slot.subject)->alpha();
        return;
    case TweenProperty::FadeGroupAlpha:
        out[0] = static_cast<const FadeGroup*>(slot.subject)->alpha();
        return;
    case TweenProperty::AudioVolume:
        out[0] = static_cast<const AudioSource*>(slot.subject)->volume();
        return;
    case TweenProperty::ScrollPosition:
        out = TweenValue::Of(static_cast<const ScrollView*>(slot.subject)->normalizedPosition()).v;
        return;
    case TweenProperty::ScrollHorizontal:
        out[0] = static_cast<const ScrollView*>(slot.subject)->horizontalNormalizedPosition();
        return;
    case TweenProperty::ScrollVertical:
        out[0] = static_cast<const ScrollView*>(slot.subject)->verticalNormalizedPosition();
        return;
    case TweenProperty::FieldOfView:
        out[0] = static_cast<const Camera*>(slot.subject)->fieldOfView();
        return;
    case TweenProperty::CustomFloat:
    case TweenProperty::CustomVector2:
    case TweenProperty::CustomVector3:
    case TweenProperty::CustomColor:
        std::visit(
            [&out](const auto& access) {
                if constexpr (IsAccessor<decltype(access)>) {
                    // Without a getter `out` keeps what it held, so the start value is not taken
                    // from the target.
                    if (access.get)
                        out = TweenValue::Of(access.get()).v;
                }
            },
            slot.custom);
        return;
    case TweenProperty::None:
    case TweenProperty::Sequence:
        return;
    }
}

void TweenManager::Write(TweenSlot& slot, const std::array<float, 4>& value)
{
    auto* transform = static_cast<RectTransform*>(slot.subject);
    // Carries the component count along, so the conversions below know how many numbers are meant.
    const TweenValue written{value, slot.dims};
    switch (slot.property) {
    case TweenProperty::Scale:
        transform->SetLocalScale(written.AsVector3());
        return;
    case TweenProperty::AnchoredPosition:
        transform->SetAnchoredPosition(written.AsVector2());
        return;
    case TweenProperty::AnchoredPositionX:
        // The other axis is read afresh at each write, so separate X and Y tweens can run on one
        // transform without undoing each other.
        transform->SetAnchoredPosition({value[0], transform->anchoredPosition().y});
        return;
    case TweenProperty::AnchoredPositionY:
        transform->SetAnchoredPosition({transform->anchoredPosition().x, value[0]});
        return;
    case TweenProperty::Rotation:
        transform->SetLocalRotation(value[0]);
        return;
    case TweenProperty::GraphicColor:
        static_cast<Graphic*>(slot.subject)->SetColor(written.AsColor());
        return;
    case TweenProperty::GraphicAlpha:
        static_cast<Graphic*>(slot.subject)->SetAlpha(value[0]);
        return;
    case TweenProperty::FadeGroupAlpha:
        static_cast<FadeGroup*>(slot.subject)->SetAlpha(value[0]);
        return;
    case TweenProperty::AudioVolume:
        static_cast<AudioSource*>(slot.subject)->SetVolume(value[0]);
        return;
    case TweenProperty::ScrollPosition:
        static_cast<ScrollView*>(slot.subject)->SetNormalizedPosition(written.AsVector2());
        return;
    case TweenProperty::ScrollHorizontal:
        static_cast<ScrollView*>(slot.subject)->SetHorizontalNormalizedPosition(value[0]);
        return;
    case TweenProperty::ScrollVertical:
        static_cast<ScrollView*>(slot.subject)->SetVerticalNormalizedPosition(value[0]);
        return;
    case TweenProperty::FieldOfView:
        static_cast<Camera*>(slot.subject)->SetFieldOfView(value[0]);
        return;
    case TweenProperty::CustomFloat:
    case TweenProperty::CustomVector2:
    case TweenProperty::CustomVector3:
    case TweenProperty::CustomColor:
        // The stored accessor decides the value type, and ValueAs converts the numbers to it. An
        // accessor without a setter is skipped.
        std::visit(
            [&written](const auto& access) {
                if constexpr (IsAccessor<decltype(access)>) {
                    if (access.set)
                        access.set(ValueAs<typename std::decay_t<decltype(access)>::Value>(written));
                }
            },
            slot.custom);
        return;
    case TweenProperty::None:
    case TweenProperty::Sequence:
        return;
    }
}

} // namespace Engine
