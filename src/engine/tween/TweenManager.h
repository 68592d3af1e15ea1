#pragma once

#include "engine/RuntimeSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Runtime;

// Runs every tween of a runtime in the systems' Update phase, on scaled time
// unless a tween asks for unscaled time. Tweens live in a pool of slots that
// is reused, so running tweens allocate nothing per frame. A tween made while
// the tweens are being updated (from a callback) first moves on the next frame.
//
// Callbacks may kill or make any tween, their own included: a slot is only
// reused once no tween code is running. Tweens still running when the
// manager goes (with its runtime) are dropped without callbacks.
class TweenManager final : public RuntimeSystem {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The runtime's tween manager, added on first use.
    static TweenManager& Of(Runtime& runtime);
    static TweenManager& Current();
    // nullptr once that manager is gone.
    static TweenManager* FromId(std::uint32_t id);

    // --- making tweens (Tweens has the typed shortcuts)
    Tween Create(TweenProperty property, void* subject, const TweenTarget& target, const TweenValue& end,
                 float duration);
    Tween CreateCustom(CustomTweenAccessor accessor, const TweenValue& end, float duration);
    // Swings `punch` away from the value at the start and back, `vibrato` times,
    // the backward swings scaled by `elasticity` (0..1).
    Tween CreatePunch(TweenProperty property, void* subject, const TweenTarget& target, const TweenValue& punch,
                      float duration, int vibrato, float elasticity);
    Tween DelayedCall(float delay, std::function<void()> call);
    Sequence CreateSequence();

    // --- by target identity (TweenTarget; a scene object also stands for its
    // transform and components, a sequence for every target of its tweens).
    // These cost what the target has, not what runs. Returns how many tweens were stopped.
    int Kill(const void* target, bool complete = false);
    int Complete(const void* target);
    bool IsTweening(const void* target) const;
    // Tweens running on their own (not nested in a sequence).
    int activeCount() const;

    // --- RuntimeSystem
    void Update() override;
    // Due at once while a tween moves; while every tween waits (a delay, a
    // delayed call), when the first of them is next to act.
    double NextFrameDue(double clockAtTime) const override;
    void SkipTime(double scaled, double unscaled) override;
    void OnObjectDestroyed(SceneObject& object) override;
    void OnComponentDestroyed(Component& component) override;

private:
    friend class Tween;
    friend class Sequence;

    struct Phase {
        int loop = 0;
        double pos = 0.0;
        bool finished = false;
    };

    TweenSlot& Slot(std::uint32_t index) const { return _chunks[index >> kChunkBits][index & kChunkMask]; }
    TweenSlot* Resolve(std::uint32_t index, std::uint32_t generation) const;
    std::pair<std::uint32_t, TweenSlot*> Allocate(TweenProperty property, float duration);
    Tween Handle(std::uint32_t index) const;
    void Retarget(std::uint32_t index, const TweenTarget& target);

    void FromEnd(std::uint32_t index);
    void FromValue(std::uint32_t index, const TweenValue& start);
    void KillTween(std::uint32_t index, bool complete);
    void CompleteTween(std::uint32_t index);
    void End(std::uint32_t index);
    bool Nest(std::uint32_t sequence, std::uint32_t child, double position);
    void AddCallback(std::uint32_t sequence, double position, std::function<void()> callback);
    void Prepend(std::uint32_t sequence, double seconds);
    bool CanBuild(const TweenSlot& sequence) const;

    void Advance(double scaled, double unscaled);
    void Goto(std::uint32_t index, double time, bool callbacks);
    void Sweep(std::uint32_t index, double from, double to, bool callbacks);
    void SweepTo(std::uint32_t index, double to, bool forwards, bool callbacks);
    void Rewind(std::uint32_t index);
    Phase Locate(const TweenSlot& slot, double time) const;
    double LocalTime(const TweenSlot& slot, const Phase& phase) const;
    double FullDuration(const TweenSlot& slot) const;
    void Capture(TweenSlot& slot);
    void Apply(TweenSlot& slot, const Phase& phase);
    void Read(const TweenSlot& slot, std::array<float, 4>& out) const;
    void Write(TweenSlot& slot, const std::array<float, 4>& value);

    // A tween's place in the run list or under a target: the slot, and the tween
    // that had it then (a killed tween's slot is reused).
    struct Entry {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    bool BelongsTo(const TweenSlot& slot, const void* target) const;
    // The nested tween of a sequence entry while it lives.
    TweenSlot* Child(const SequenceItem& item) const;
    bool IsRoot(const Entry& entry) const;
    // Files the running-on-its-own tween `root` under the target and owner of `slot`
    // (the root itself or a tween nested in it).
    void Index(std::uint32_t root, const TweenSlot& slot);
    void IndexNested(std::uint32_t root, const TweenSlot& slot);
    // The tweens running on their own that belong to `target`, in making order, after
    // dropping what the list held of tweens ended, nested or retargeted since; nullptr
    // (and no list kept) when there are none.
    const std::vector<Entry>* Listed(const void* target);
    bool Prune(std::vector<Entry>& entries, const void* target) const;
    void PruneIndex();
    void Flush();

    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkMask = (1u << kChunkBits) - 1;

    Runtime& _runtime;
    std::uint32_t _id;
    std::vector<std::unique_ptr<TweenSlot[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::uint64_t _made = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _graveyard; // dead slots, freed once no tween code runs
    std::vector<Entry> _roots;             // tweens that run on their own, in making order
    std::size_t _staleRoots = 0;           // entries of _roots since ended or nested
    // Target identity and owner -> the tweens running on their own that belong to it, so
    // killing by target costs what the target has. Lists go stale (a tween ended,
    // nested or retargeted) and are pruned when read and whenever they have doubled.
    std::unordered_map<const void*, std::vector<Entry>> _byTarget;
    std::size_t _indexed = 0;      // entries in _byTarget
    std::size_t _pruneAt = 1024;   // _indexed at which every list is pruned
    int _depth = 0; // tween code running (update, kill, complete): no slot may be reused
};

} // namespace Engine
