/*
 * Reads the setting afresh at each call to On, so a loop count already handed out keeps its value
 * when the player changes the switch.
 */
#include "game/ui/ReducedMotion.h"

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "game/progress/SavesManager.h"

bool ReducedMotion::On()
{
    const SettingsSaves* settings = SavesManager::settingsSaves();
    return settings && settings->reduceMotion;
}

// A yoyo hint passing 2 gets 3 * 2 = 6 loops, three whole cycles.
int ReducedMotion::Loops(int loopsPerCycle) { return On() ? kLoopCycles * loopsPerCycle : -1; }

Engine::Tween ReducedMotion::Fade(Engine::RectTransform& part, float from, float to)
{
    Engine::SceneObject& object = part.gameObject();
    Engine::FadeGroup* group = object.GetComponent<Engine::FadeGroup>();
    if (!group)
        group = &object.AddComponent<Engine::FadeGroup>();
    return Engine::Tweens::Fade(*group, to, kFadeSeconds).From(from).SetTarget(&part);
}
