/*
 * Builds a switch with a sliding knob and two labels, flips it with and without animation, and
 * checks position, colour and label opacity together. The controller learns how far the knob
 * travels from where it was authored, on the first call to Switch, so the tests make an immediate
 * call before they animate. Time moves only through the simulated clock.
 */
#include "game/ui/SwitcherController.h"

#include "engine/Runtime.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Image.h"
#include "game/ui/TextLocalizable.h"

#include <gtest/gtest.h>

namespace {

using Engine::Color;

const Color kOn = Color::FromBytes(0xFF, 0xBD, 0x15);
const Color kOff = Color::FromBytes(0x8A, 0x83, 0x77);

struct Switch : ::testing::Test {
    void Build(float knobX)
    {
        auto object = std::make_unique<Engine::SceneObject>("Switch");
        Engine::SceneObject& knob = object->CreateChild("Knob");
        // The y of 3 is there to be kept: a controller that reset it to 0 would fail the check in
        // ExpectAt.
        knob.rectTransform().Place({0.5f, 0.5f}, {60, 60}, {knobX, 3});
        auto& image = knob.AddComponent<Engine::Image>();
        auto label = [&](const char* name) {
            Engine::SceneObject& child = object->CreateChild(name);
            child.SetActive(false); // authored hidden
            return &child.AddComponent<TextLocalizable>();
        };
        on = label("On");
        off = label("Off");
        switcher = &object->AddComponent<SwitcherController>();
        // The parts are connected before the object joins the scene, so they are in place by the
        // first tick.
        switcher->SetSwitcherTransform(&knob.rectTransform());
        switcher->SetImgSwitcher(&image);
        switcher->SetLblOn(on);
        switcher->SetLblOff(off);
        switcher->SetColors({kOn, kOff});
        runtime.AddRoot(std::move(object));
        runtime.Tick();
    }
    Engine::RectTransform& knob() const { return *switcher->switcherTransform(); }
    void Frame(float dt)
    {
        runtime.simulatedClock()->Advance(dt);
        runtime.Tick();
    }
    // The settled look of a state: on is x = 40, the on colour and only the on label visible; off
    // is the mirror image.
    void ExpectAt(bool state)
    {
        EXPECT_EQ(switcher->state(), state);
        EXPECT_FLOAT_EQ(knob().anchoredPosition().x, state ? 40.0f : -40.0f);
        EXPECT_FLOAT_EQ(knob().anchoredPosition().y, 3.0f) << "only the x moves";
        const Color knobColor = switcher->imgSwitcher()->color(), wanted = state ? kOn : kOff;
        EXPECT_NEAR(knobColor.r, wanted.r, 1e-5f);
        EXPECT_NEAR(knobColor.g, wanted.g, 1e-5f);
        EXPECT_NEAR(knobColor.b, wanted.b, 1e-5f);
        EXPECT_FLOAT_EQ(on->alpha(), state ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(off->alpha(), state ? 0.0f : 1.0f);
    }

    Engine::Runtime runtime;
    SwitcherController* switcher = nullptr;
    TextLocalizable* on = nullptr;
    TextLocalizable* off = nullptr;
};

TEST_F(Switch, TheFirstCallTakesTheTravelFromTheAuthoredKnobWhicheverSideItIsOn)
{
    // The second round adds another switch to the same runtime and points the fixture's members at
    // it. Either authored side must give a travel of +40, so the sign is dropped.
    for (const float authored : {40.0f, -40.0f}) {
        SCOPED_TRACE(authored);
        Build(authored);
        EXPECT_EQ(switcher->switcherOffset(), 0.0f);
        switcher->Switch(false, false);
        EXPECT_FLOAT_EQ(switcher->switcherOffset(), 40.0f);
        EXPECT_TRUE(on->gameObject().activeSelf());
        EXPECT_TRUE(off->gameObject().activeSelf());
        ExpectAt(false);
        switcher->Switch(true, false);
        ExpectAt(true);
        // Repeating the current state must not move the knob or measure the travel again from its
        // new place.
        switcher->Switch(true, false);
        ExpectAt(true);
        EXPECT_FLOAT_EQ(switcher->switcherOffset(), 40.0f) << "the travel is taken once";
    }
}

TEST_F(Switch, AnimatedTheKnobSlidesAndRecoloursWhileTheLabelsCrossFade)
{
    Build(40.0f);
    switcher->Switch(false, false);
    switcher->Switch(true, true);
    // Half of the slide: the knob, colour and labels must all be strictly between their ends. A
    // further 0.1 s finishes it.
    Frame(0.1f);
    EXPECT_GT(knob().anchoredPosition().x, -40.0f);
    EXPECT_LT(knob().anchoredPosition().x, 40.0f);
    EXPECT_GT(on->alpha(), 0.0f);
    EXPECT_LT(on->alpha(), 1.0f);
    EXPECT_NEAR(on->alpha() + off->alpha(), 1.0f, 1e-4f);
    EXPECT_NE(switcher->imgSwitcher()->color(), kOff);
    EXPECT_NE(switcher->imgSwitcher()->color(), kOn);
    Frame(0.1f);
    ExpectAt(true);

    // Switching back half-way turns round from where the knob is.
    switcher->Switch(false, true);
    Frame(0.1f);
    switcher->Switch(true, true);
    EXPECT_FLOAT_EQ(on->alpha(), 0.0f) << "each label fades from the opposite of its target";
    // Longer than the 0.2 s in which the first slide settled, so the restarted one must be
    // finished too.
    Frame(0.25f);
    ExpectAt(true);
}

} // namespace
