#pragma once

#include "engine/ComponentOf.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;

// A small state machine of authored clips driven by named triggers. At rest
// every animated part shows the value it had when the animator woke; a
// trigger plays its clip from that rest pose (cutting short the one that
// plays) and the animator returns to rest when the clip ends. Hidden, it
// rests.
class Animator : public ComponentOf<Animator> {
public:
    const std::vector<AnimationClip*>& clips() const { return _clips; }
    void SetClips(std::vector<AnimationClip*> clips) { _clips = std::move(clips); }

    // False, with a log line, for a trigger no clip answers; false while hidden.
    bool SetTrigger(std::string_view trigger);
    // The trigger of the clip playing; empty at rest.
    const std::string& state() const { return _state; }

    void Awake() override;
    void OnDisable() override;

private:
    friend class EngineComponents; // registers the references by their members

    void Rest();

    std::vector<AnimationClip*> _clips;
    std::string _state;
    Sequence _playing;
};

} // namespace Engine
