#pragma once

#include "engine/ComponentOf.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace Engine {

class AnimationTrack;

// One state of an animator: the trigger that starts it and its tracks, all
// played from the same moment. The clip lasts as long as its longest track.
class AnimationClip : public ComponentOf<AnimationClip> {
public:
    const std::string& trigger() const { return _trigger; }
    void SetTrigger(std::string trigger) { _trigger = std::move(trigger); }
    const std::vector<AnimationTrack*>& tracks() const { return _tracks; }
    void SetTracks(std::vector<AnimationTrack*> tracks) { _tracks = std::move(tracks); }

    float length() const;
    // Every track on one timeline, starting now.
    Sequence Build() const;

private:
    friend class EngineComponents; // registers the references by their members

    std::string _trigger;
    std::vector<AnimationTrack*> _tracks;
};

} // namespace Engine
