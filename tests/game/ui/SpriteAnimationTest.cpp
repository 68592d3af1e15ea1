/*
 * Runs a three-picture animation on a simulated clock and reads the shown sprite after each frame.
 * The times are sums of powers of two, so they meet the 0.125 s boundary exactly, with no
 * rounding.
 */
#include "game/ui/SpriteAnimation.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Image.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

struct Animation {
    explicit Animation(float rate)
    {
        auto object = std::make_unique<Engine::SceneObject>("Icon");
        image = &object->AddComponent<Engine::Image>();
        animation = &object->AddComponent<SpriteAnimation>();
        animation->SetImgIcon(image);
        animation->SetAnimationRate(rate);
        animation->SetSprites({"a.png", "b.png", "c.png"});
        // The rate and pictures are set before the object joins the scene, so the component wakes
        // with them. Moving the unique_ptr leaves the object where it is, so both raw pointers
        // stay valid.
        runtime.AddRoot(std::move(object));
    }
    void Frame(double dt)
    {
        runtime.simulatedClock()->Advance(dt);
        runtime.Tick();
    }

    Engine::Runtime runtime;
    Engine::Image* image = nullptr;
    SpriteAnimation* animation = nullptr;
};

TEST(SpriteAnimation, ShowsFramesInTurnAtItsRateOneStepAFrameAtMost)
{
    Animation scene(8.0f); // 0.125 s a picture
    scene.Frame(0.0);
    EXPECT_EQ(scene.image->sprite(), "a.png") << "the first picture from the start";
    scene.Frame(0.0625);
    EXPECT_EQ(scene.image->sprite(), "a.png");
    scene.Frame(0.0625);
    EXPECT_EQ(scene.image->sprite(), "b.png");
    scene.Frame(0.125);
    EXPECT_EQ(scene.image->sprite(), "c.png");
    scene.Frame(0.125);
    EXPECT_EQ(scene.image->sprite(), "a.png") << "round again after the last";
    // A long frame moves one picture on, and the time it owes catches up over the next frames.
    scene.Frame(0.3125);
    EXPECT_EQ(scene.image->sprite(), "b.png");
    scene.Frame(0.0);
    EXPECT_EQ(scene.image->sprite(), "c.png");
    EXPECT_EQ(scene.animation->frameIndex(), 2);
}

TEST(SpriteAnimation, AnUnusableRateShowsTheFirstPictureAndWarns)
{
    LogCapture log;
    // Built after the capture, so a warning given on waking is counted; two frames must still give
    // one in total.
    Animation scene(0.0f);
    scene.Frame(0.0);
    scene.Frame(1.0);
    EXPECT_EQ(scene.image->sprite(), "a.png");
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace
