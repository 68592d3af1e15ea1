#pragma once

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace Engine {

class SceneObject;

// What a tween writes. The built-in kinds are written directly, without a
// call through std::function, so that hundreds of them stay cheap per frame.
enum class TweenProperty : std::uint8_t {
    None, // delayed calls
    Sequence,
    Scale,
    AnchoredPosition,
    AnchoredPositionX,
    AnchoredPositionY,
    Rotation,
    GraphicColor,
    GraphicAlpha,
    FadeGroupAlpha,
    AudioVolume,
    ScrollPosition,
    ScrollHorizontal,
    ScrollVertical,
    FieldOfView,
    CustomFloat,
    CustomVector2,
    CustomVector3,
    CustomColor,
};

template <class T> struct TweenAccessor {
    using Value = T;
    std::function<T()> get;
    std::function<void(T)> set;
};
using CustomTweenAccessor = std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<Vector2>,
                                         TweenAccessor<Vector3>, TweenAccessor<Color>>;

// A sequence's entry: a nested tween, or a callback, at a time on its timeline.
struct SequenceItem {
    double position = 0.0;
    std::uint32_t child = 0xffffffffu; // the nested tween; none for a callback
    std::uint32_t generation = 0;      // the child's, so a slot reused after it was killed is not taken for it
    std::function<void()> callback;
    bool fired = false;
};

// One tween's state inside TweenManager's pool. Handles (Tween) name a slot
// by index and generation; the generation moves on when the tween dies, which
// makes every handle to it inert.
struct TweenSlot {
    static constexpr std::uint32_t kNone = 0xffffffffu;

    std::uint32_t generation = 1;
    std::uint32_t parent = kNone; // the sequence this tween is nested in
    std::uint64_t made = 0;       // making order, kept by kills and completions by target
    bool alive = false;
    bool started = false;
    bool completed = false;
    bool startKnown = false;  // From: the start was given, not read at the start
    bool endResolved = false; // From(): the end is the value read when it was called
    bool relative = false;
    bool ignoreTimeScale = false;
    bool punch = false;
    TweenProperty property = TweenProperty::None;
    Ease ease = Ease::Default;
    LoopType loopType = LoopType::Restart;
    int dims = 1;
    int loops = 1; // -1: for ever
    int completedLoops = 0;
    int vibrato = 10;
    float elasticity = 1.0f;
    float delay = 0.0f;
    double duration = 0.0;
    double time = 0.0; // since the tween was made, delay included
    std::array<float, 4> start{};
    std::array<float, 4> end{};    // as given; for a punch, the punch
    std::array<float, 4> change{}; // resolved when the tween starts
    void* subject = nullptr;        // what a built-in kind writes to
    const void* target = nullptr;   // what Kill / Complete know it by (TweenTarget)
    SceneObject* owner = nullptr;   // the scene object whose destruction kills it

    CustomTweenAccessor custom;
    std::function<void()> call; // a delayed call's action
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences only.
    std::vector<SequenceItem> items;
    double lastInsert = 0.0; // where Join places the next tween
};

} // namespace Engine
