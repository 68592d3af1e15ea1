/*
 * Combines a clip's tracks into one sequence, each inserted at 0 so that they run side by side.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationTrack.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace Engine {

float AnimationClip::length() const
{
    // Starting from 0 gives a clip without tracks length 0.
    float longest = 0.0f;
    for (const AnimationTrack* track : _tracks)
        longest = std::max(longest, track->length());
    return longest;
}

Sequence AnimationClip::Build() const
{
    Sequence clip = Tweens::CreateSequence();
    for (const AnimationTrack* track : _tracks)
        clip.Insert(0.0f, track->Build());
    return clip;
}

} // namespace Engine
