/*
 * Drives a cooldown through start, stop and waiting, and checks after each step whether it counts
 * as completed and how many seconds remain. A case pairs a cooldown length with a list of steps.
 * Each case gets its own runtime and frame loop, so no time carries over between cases, while the
 * steps inside one case share a single cooldown and build on each other.
 */
#include "engine/Runtime.h"
#include "game/ads/AdCooldown.h"
#include "game/ads/AdCooldownConfig.h"
#include "support/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvane::Core::Ads::AdCooldown;
using Quorvane::Core::Ads::AdCooldownConfig;

AdCooldownConfig Config(float seconds)
{
    return nlohmann::json{{"m_id", "inter"}, {"m_adsType", 0}, {"m_cooldown", seconds}}.get<AdCooldownConfig>();
}

// One step of a cooldown's life: what is done to it, then how long passes.
struct Step {
    // None only lets time pass; the expected values below are checked after the wait, not right
    // after the action.
    enum class Action { None, Start, Stop } action;
    double thenWait;
    bool completed;
    double secondsLeft;
};

struct Case {
    const char* name;
    float cooldown;
    std::vector<Step> steps;
};

TEST(AdCooldownTest, RestartingAndStoppingMoveItThroughItsStates)
{
    using enum Step::Action;
    // Completed is not simply zero seconds left: a fresh cooldown has 0 left yet is not completed.
    // Restarting discards progress: 4 s into 5 leaves 1, then Start and 4.9 s leave 0.1.
    const std::vector<Case> cases = {
        {"a fresh one waits for nothing and is not completed", 5, {{None, 60, false, 0}}},
        {"restarted, it completes when its time has passed", 5, {{Start, 4.9, false, 0.1}, {None, 0.2, true, 0}}},
        {"a cooldown of 0 completes at every restart", 0, {{Start, 0, true, 0}, {Start, 0, true, 0}}},
        {"a negative cooldown counts as 0", -3, {{Start, 0, true, 0}}},
        {"restarting a waiting one begins the full wait again", 5, {{Start, 4, false, 1}, {Start, 4.9, false, 0.1}, {None, 0.2, true, 0}}},
        {"stopping ends the wait at once and for good", 5, {{Start, 1, false, 4}, {Stop, 10, true, 0}}},
        {"a stopped one waits again when restarted", 5, {{Stop, 0, true, 0}, {Start, 1, false, 4}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engine::Runtime runtime;
        FrameLoop frames(runtime);
        const AdCooldownConfig config = Config(test.cooldown);
        AdCooldown cooldown(config);
        for (const Step& step : test.steps) {
            if (step.action == Start)
                cooldown.StartCooldown();
            else if (step.action == Stop)
                cooldown.StopCooldown();
            frames.Advance(step.thenWait);
            EXPECT_EQ(cooldown.CooldownCompleted(), step.completed);
            // The tolerance accepts a clock that is off by up to a thirtieth of a second.
            EXPECT_NEAR(cooldown.SecondsLeft(), step.secondsLeft, 1.0 / 30);
        }
    }
}

} // namespace
