/*
 * Plays one clip at a time and returns its parts to rest between clips. Awake captures the rest
 * values, SetTrigger builds and starts a clip, and Rest is the common way back on completion, on
 * disabling and before a new clip.
 */
#include "engine/animation/Animator.h"

#include "engine/Logger.h"
#include "engine/SceneObject.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTrack.h"

namespace Engine {

void Animator::Awake()
{
    for (AnimationClip* clip : _clips)
        for (AnimationTrack* track : clip->tracks()) {
            std::string problem;
            if (!track->Check(problem))
                Logger::Warning("Animator '" + gameObject().name() + "': a track of '" + clip->trigger() + "' plays nothing: " + problem);
            track->CaptureRest();
        }
}

bool Animator::SetTrigger(std::string_view trigger)
{
    AnimationClip* found = nullptr;
    for (AnimationClip* clip : _clips)
        if (clip->trigger() == trigger) {
            // With duplicate triggers the first clip in the list wins.
            found = clip;
            break;
        }
    if (!found) {
        Logger::Warning("Animator '" + gameObject().name() + "' has no clip for the trigger '" + std::string(trigger) + "'");
        return false;
    }
    if (!gameObject().activeInHierarchy())
        return false;
    // Must come before Build, which may apply first keys at once; resting afterwards would undo
    // them.
    Rest();
    _state = found->trigger();
    _playing = found->Build();
    _playing.SetTarget(this).OnComplete([this] { Rest(); });
    return true;
}

void Animator::OnDisable() { Rest(); }

void Animator::Rest()
{
    // Killed before the values are restored, so that the old sequence does not write over them.
    _playing.Kill();
    _playing = Sequence();
    _state.clear();
    for (AnimationClip* clip : _clips)
        for (const AnimationTrack* track : clip->tracks())
            track->RestoreRest();
}

} // namespace Engine
