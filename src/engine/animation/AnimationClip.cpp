/*
 * Combines its tracks into one sequence and reports the longest length among them. The track
 * pointers are not owned; they are remapped when the clip is cloned.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/CloneMap.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Engine {

void AnimationClip::RemapReferences(const CloneMap& map)
{
    for (AnimationTrack*& track : _tracks)
        map.Remap(track);
}

float AnimationClip::length() const
{
    float longest = 0.0f;
    for (const AnimationTrack* track : _tracks)
        longest = std::max(longest, track->length());
    return longest;
}

Sequence AnimationClip::Build() const
{
    Sequence clip = Tweens::CreateSequence();
    // All start at 0; tracks of 0.3 and 0.8 seconds make a clip length of 0.8.
    for (const AnimationTrack* track : _tracks)
        clip.Insert(0.0f, track->Build());
    return clip;
}

} // namespace Engine
