/*
 * Drives buttons with simulated pointer events and a simulated clock, and checks their state,
 * look, sound, haptics and clicks. The fixture builds a scene around a fake vibrator, and
 * MakeButton adds a button whose states differ in colour, sprite, scale and offset. A press,
 * release or slide sends one pointer event and then runs a frame of zero length, so its effect can
 * be read before any time passes. Waiting runs frames of 10 ms, which moves delays and animations
 * on. Feedback is read from outside the button, by counting the voices that play its clip and the
 * calls the vibrator received.
 */
#include "game/ui/ButtonExt.h"

#include "engine/SimulatedClock.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiScene.h"
#include "game/device/HapticController.h"
#include "game/device/SoundController.h"
#include "game/device/SoundsData.h"
#include "game/ui/ButtonExtVideo.h"
#include "game/ui/TextLocalizable.h"
#include "support/GameTemplates.h"
#include "support/InstallFakeVibrator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::Color;
using Engine::PointerEvent;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

const Color kYellow = Color::FromBytes(0xFF, 0xBD, 0x15);
const Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);
const Color kInk(0.1f, 0.1f, 0.1f, 1.0f);

// A button at (100, 100) sized 200 x 100 on the reference canvas, with a
// content object holding its label, the way the screens author one.
struct ButtonExtFixture : ::testing::Test {
    // The body runs after the member initializers, so the scene and the fake vibrator exist before
    // the controllers are initialized.
    ButtonExtFixture()
    {
        SoundController::Instance()->Initialize();
        HapticController::Instance()->Initialize();
        // The clip has to outlast the waits in the tests, because Sounds() counts only the voices
        // that still play.
        click.clip = std::make_shared<const Engine::AudioClip>("press", std::vector<float>(1000, 0.1f), 1000, 1);
    }

    // The background and label members follow the newest button, so a test that makes a second one
    // must reach the first through its own reference.
    ButtonExt& MakeButton(float delay = 0.0f, SceneObject* parent = nullptr)
    {
        SceneObject& object = parent ? scene.Box(*parent, "Play", 100, 100, 200, 100)
                                     : scene.Box("Play", 100, 100, 200, 100);
        background = object.GetComponent<Engine::Image>();
        SceneObject& content = object.CreateChild("Content");
        content.rectTransform().Stretch();
        label = &content.AddComponent<TextLocalizable>();
        label->SetText("Play");
        label->SetColor(kInk);

        ButtonExt& button = ButtonExt::AddTo(object);
        button.SetContent(&content.rectTransform());
        button.SetBackground(background);
        button.SetLabels({label});
        // The order matters: a state's colours are matched to this list by index, the background
        // first and the label second.
        button.SetMaskable({background, label});
        button.SetHighlightedStateDelay(delay);
        button.SetCustomAudioData(click);
        ButtonExt::States& states = button.states();
        states.normal.colors = {Color::White(), kInk};
        states.normal.spriteBg = "Sprites/button.png";
        states.highlighted.colors = {kYellow}; // shorter than the maskable list
        states.highlighted.spriteBg = "Sprites/button_on.png";
        states.highlighted.contentScale = 0.9f;
        states.highlighted.contentOffset = {0, -4};
        states.disabled.colors = {kGrey, kGrey};
        // The subscription is stored in the fixture so that it outlives this call and the clicks
        // keep being counted.
        clicking.push_back(button.button()->onClick.Subscribe([this] { ++clicks; }));
        Frame(0.0); // starts it
        return button;
    }

    void Pointer(PointerEvent::Type type, Vector2 at = {200, 150}) { scene.Pointer(type, at); }
    // One frame, `seconds` after the previous one.
    void Frame(double seconds = 0.01)
    {
        scene.runtime.simulatedClock()->Advance(seconds);
        scene.runtime.Tick();
    }
    // Splits the time into frames of 10 ms, so delays and animations see a steady run of frames
    // and not one jump. Half is added before the cut to a whole number because a product such as
    // 0.29 * 100 comes out just under 29 and would lose a frame.
    void Wait(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i)
            Frame();
    }
    // The default point is the middle of the button, which spans 100 to 300 across and 100 to 200
    // up.
    void Press(Vector2 at = {200, 150})
    {
        Pointer(PointerEvent::Type::Down, at);
        Frame(0.0);
    }
    void Release(Vector2 at = {200, 150})
    {
        Pointer(PointerEvent::Type::Up, at);
        Frame(0.0);
    }
    void Slide(Vector2 to)
    {
        Pointer(PointerEvent::Type::Move, to);
        Frame(0.0);
    }

    // Compares clips by pointer, so two clips with the same samples stay apart. A voice that has
    // finished is not counted, so this is a count of sounds now playing and not of all that were
    // started.
    int SoundsOf(const std::shared_ptr<const Engine::AudioClip>& clip) const
    {
        int playing = 0;
        for (const auto& voice : SoundController::Instance()->audioSources())
            playing += voice.source->isPlaying() && voice.source->clip() == clip ? 1 : 0;
        return playing;
    }
    int Sounds() const { return SoundsOf(click.clip); }
    int Haptics() const { return static_cast<int>(device->calls.size()); }

    UiScene scene;
    // Its initializer uses the scene's runtime, so it must stay declared after scene.
    FakeVibrator* device = &InstallFakeVibrator(scene.runtime);
    SoundData click;
    Engine::Image* background = nullptr;
    TextLocalizable* label = nullptr;
    int clicks = 0;
    std::vector<Engine::Subscription> clicking;
};

// The finger leaves after 0.05 s, before the 0.15 s delay is over, so the highlight has not shown
// yet. The release clicks and then shows it briefly, with its sound and haptic, so that even a
// quick tap is answered.
TEST_F(ButtonExtFixture, AQuickTapFlashesTheHighlightOnceAtClickTime)
{
    ButtonExt& button = MakeButton(0.15f);
    Press();
    Wait(0.05);
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    EXPECT_EQ(Sounds(), 0);

    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(device->calls, std::vector<std::string>{"feedback 3 2"}); // the light cue
    // The flash lasts about a tenth of a second: still on after 0.09 s, gone after 0.11 s.
    Wait(0.09);
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    Wait(0.02);
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    // Goes well past the moment the delayed highlight was due, so one left running would show as a
    // second sound or haptic.
    Wait(0.2);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Haptics(), 1);
}

// The 0.15 s delay is bracketed by checks at 0.14 s and 0.16 s. Since the highlight has already
// been shown when the finger lifts, the release goes straight to normal and does not flash.
TEST_F(ButtonExtFixture, HoldingPastTheDelayHighlightsThenReleasesWithoutASecondSound)
{
    ButtonExt& button = MakeButton(0.15f);
    Press();
    Wait(0.14);
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    Wait(0.02);
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(Sounds(), 1);

    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    Wait(0.2);
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Haptics(), 1);
}

// A delay of zero shows the highlight within the press itself. The release then has nothing left
// to flash, and the later wait makes sure nothing was scheduled.
TEST_F(ButtonExtFixture, WithoutADelayThePressHighlightsAtOnce)
{
    ButtonExt& button = MakeButton();
    Press();
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Haptics(), 1);
    Release();
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    EXPECT_EQ(clicks, 1);
    Wait(0.2);
    EXPECT_EQ(Sounds(), 1);
}

// The point (600, 600) lies outside the button and (250, 120) inside. While the pointer is held
// the look follows it in and out, but sound and haptic belong to the press and come once.
TEST_F(ButtonExtFixture, SlidingOffAndBackOnFollowsThePointerWithoutMoreFeedback)
{
    ButtonExt& button = MakeButton();
    Press();
    Slide({600, 600});
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    Slide({250, 120});
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(Haptics(), 1);

    // Released away from it: no click, back to normal.
    Slide({600, 600});
    Release({600, 600});
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    EXPECT_EQ(clicks, 0);
    // Hovering without a press changes nothing.
    Slide({250, 120});
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
}

// Disabling works on two levels: the background stops taking the pointer, and the button refuses
// what still reaches it through a child.
TEST_F(ButtonExtFixture, ADisabledButtonRefusesTapsUntilEnabledAgain)
{
    ButtonExt& button = MakeButton(0.15f);
    button.UpdateState(ButtonExtState::Disabled);
    EXPECT_FALSE(background->raycastTarget());
    EXPECT_FALSE(button.button()->interactable());
    EXPECT_EQ(background->color(), kGrey);
    EXPECT_EQ(label->color(), kGrey);

    // On the label inside it, which still takes the pointer, and on the button itself.
    label->SetRaycastTarget(true);
    // Each tap is held for 0.2 s, longer than the 0.15 s delay, and followed by an equal wait. A
    // delayed highlight or a flash on release would have time to show.
    for (const Vector2 at : {Vector2{200, 150}, Vector2{110, 105}}) {
        Press(at);
        Wait(0.2);
        Release(at);
        Wait(0.2);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(button.state(), ButtonExtState::Disabled);

    button.UpdateState(ButtonExtState::Normal);
    EXPECT_TRUE(background->raycastTarget());
    EXPECT_EQ(background->color(), Color::White());
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Sounds(), 1);
}

// Disabling in the middle of a press has to forget both the press and the scheduled highlight.
// Otherwise the timer would bring the highlight back at 0.15 s, over the disabled look.
TEST_F(ButtonExtFixture, DisablingAPressedButtonCancelsItsPendingHighlight)
{
    ButtonExt& button = MakeButton(0.15f);
    Press();
    Wait(0.05);
    button.UpdateState(ButtonExtState::Disabled);
    EXPECT_FALSE(button.pressed());
    EXPECT_FALSE(button.highlightPending());
    // Passes the moment the highlight was due, with the pointer still down. The release afterwards
    // must not count as a click either.
    Wait(0.2);
    Release();
    Wait(0.2);
    EXPECT_EQ(button.state(), ButtonExtState::Disabled);
    EXPECT_EQ(Sounds(), 0);
    EXPECT_EQ(clicks, 0);
}

// The release comes while the button is hidden, so the button cannot count on it to end the press.
// Hiding has to reset the state and the content's scale.
TEST_F(ButtonExtFixture, HidingAPressedButtonLeavesItNormalForTheNextTap)
{
    ButtonExt& button = MakeButton();
    Press();
    button.gameObject().SetActive(false);
    Release();
    button.gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(button.state(), ButtonExtState::Normal);
    EXPECT_FLOAT_EQ(button.content()->localScale().x, 1.0f);

    Press();
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    // One sound for each of the two presses, the first still playing. A button that still thought
    // itself pressed would have missed the second.
    EXPECT_EQ(Sounds(), 2);
}

TEST_F(ButtonExtFixture, EachStateShowsItsLookAndLeavesWhatItDoesNotName)
{
    ButtonExt& button = MakeButton();
    EXPECT_EQ(background->sprite(), "Sprites/button.png");
    // Black is used by no state, so it shows whether the highlight writes to the label. That state
    // has one colour for two graphics: the background takes it and the label keeps what it had.
    label->SetColor(Color::Black());

    Press();
    EXPECT_EQ(background->sprite(), "Sprites/button_on.png");
    EXPECT_EQ(background->color(), kYellow);
    EXPECT_EQ(label->color(), Color::Black()) << "no colour for the second graphic in this state";
    // The offset is there in the frame of the press, with no wait, although the scale takes its
    // time to arrive.
    EXPECT_EQ(button.content()->anchoredPosition(), Vector2(0, -4));

    Release();
    EXPECT_EQ(background->sprite(), "Sprites/button.png");
    EXPECT_EQ(label->color(), kInk);
    EXPECT_EQ(button.content()->anchoredPosition(), Vector2(0, 0));

    // The disabled state names no sprite: the last one stays.
    button.UpdateState(ButtonExtState::Disabled);
    EXPECT_EQ(background->sprite(), "Sprites/button.png");
}

// One highlight animation to try. A time of zero means that the scale is set without animating.
struct ScaleCase {
    Engine::Ease ease;
    float animationTime;
};

TEST_F(ButtonExtFixture, TheContentScalesWithTheStatesEaseAndTime)
{
    const ScaleCase cases[] = {
        {Engine::Ease::Linear, 0.2f},
        {Engine::Ease::OutQuad, 0.2f},
        {Engine::Ease::InBack, 0.4f},
        {Engine::Ease::Linear, 0.0f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.animationTime);
        ButtonExt& button = MakeButton();
        button.states().highlighted.animationEase = c.ease;
        button.states().highlighted.animationTime = c.animationTime;
        Press();
        const float scale = button.content()->localScale().x;
        if (c.animationTime <= 0.0f) {
            EXPECT_FLOAT_EQ(scale, 0.9f) << "set at once";
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
            Wait(c.animationTime / 2);
            // The scale runs from 1 to 0.9, so halfway it is 1 minus 0.1 times the eased half.
            // Linear gives 0.95 and OutQuad, at 0.75, gives 0.925. InBack is below zero there, so
            // the content is slightly larger than 1.
            EXPECT_NEAR(button.content()->localScale().x, 1.0f - 0.1f * Engine::EaseValue(c.ease, 0.5f), 1e-4f);
            Wait(c.animationTime / 2);
            EXPECT_NEAR(button.content()->localScale().x, 0.9f, 1e-4f);
        }
        // A new state first completes the running animation.
        Release();
        EXPECT_NEAR(button.content()->localScale().x, 0.9f, 1e-4f);
        // The way back uses the normal state's own time, which the cases leave alone, so 0.2 s is
        // enough even where the highlight took 0.4 s.
        Wait(0.2);
        EXPECT_NEAR(button.content()->localScale().x, 1.0f, 1e-4f);
        // Each case makes its button in the same place, so the last one has to be gone before the
        // next press.
        scene.runtime.Destroy(button.gameObject());
        Frame();
    }
}

// Two ways to go: first the component alone, which leaves the content behind to be watched, then
// the whole object with a highlight still pending.
TEST_F(ButtonExtFixture, DestroyingTheButtonStopsItsContentAndItsPendingCalls)
{
    ButtonExt& button = MakeButton();
    Press();
    Wait(0.2);
    Release(); // scaling back to 1 over 0.2 s
    Wait(0.1);
    const float midway = button.content()->localScale().x;
    ASSERT_GT(midway, 0.9f);
    ASSERT_LT(midway, 1.0f);
    // Taken before the component is destroyed, since the button can no longer be asked for its
    // content afterwards.
    Engine::RectTransform& content = *button.content();
    scene.runtime.Destroy(button);
    Wait(0.2);
    // The scale stays exactly where it was, so the animation stopped and neither went on nor
    // jumped to its end.
    EXPECT_FLOAT_EQ(content.localScale().x, midway);

    // A delayed highlight dies with its button.
    ButtonExt& other = MakeButton(0.15f);
    Press();
    scene.runtime.Destroy(other.gameObject());
    Wait(0.3);
    // The one sound is from the first button's press, still playing. A highlight fired by the
    // destroyed button would make it two.
    EXPECT_EQ(Sounds(), 1);
}

// Walks one badge through showing, changing, hiding and showing again, each step starting from the
// state the last one left.
TEST_F(ButtonExtFixture, TheBadgePopsInAndShrinksAway)
{
    ButtonExt& button = MakeButton();
    SceneObject& badge = button.gameObject().CreateChild("Badge");
    auto& counter = badge.AddComponent<Engine::Label>();
    // Hidden before it is handed over, so that the first call really shows it and does not just
    // change the number.
    badge.SetActive(false);
    button.SetBadge(&badge, &counter);
    const auto scale = [&] { return badge.rectTransform().localScale().x; };

    button.SetBadgeActive(true, "3");
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(counter.text(), "3");
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    Wait(0.1);
    EXPECT_GT(scale(), 0.9f) << "out-back overshoots early";
    Wait(0.1);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // Already shown: only the counter changes.
    button.SetBadgeActive(true, "4");
    EXPECT_EQ(counter.text(), "4");
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    button.AnimateBadge();
    // The pulse jumps to 1.5 at once and then settles back to 1 within 0.3 s.
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    Wait(0.3);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    button.SetBadgeActive(false, "0");
    // Halfway through the 0.2 s of the hide the object must still be active, or the shrinking
    // could not be seen. It is switched off only at the end.
    Wait(0.1);
    EXPECT_TRUE(badge.activeSelf());
    // Shown again midway: the hide is completed first, then it pops in again.
    button.SetBadgeActive(true, "1");
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    Wait(0.2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    button.SetBadgeActive(false, "0");
    Wait(0.2);
    EXPECT_FALSE(badge.activeSelf());
    // The hide left the scale at 0, so a pulse that ran all the same would show as 1.5.
    button.AnimateBadge();
    EXPECT_FLOAT_EQ(scale(), 0.0f) << "a hidden badge does not animate";

    // The third argument turns the animation off: the badge reaches full size, and later
    // disappears, within the call itself.
    button.SetBadgeActive(true, "2", false);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    button.SetBadgeActive(false, "", false);
    EXPECT_FALSE(badge.activeSelf());
}

TEST_F(ButtonExtFixture, WithoutACustomSoundThePressPlaysTheSharedClick)
{
    const SoundData& shared = SoundsData::Instance().btnClick();
    ASSERT_TRUE(shared.clip) << "the packaged click sound";
    ButtonExt& button = MakeButton();
    // The clip is still given but the flag is false, so the button must go by the flag and not by
    // whether a clip is there.
    button.SetCustomAudioData(click, false);
    button.SetHighlightHaptic(Haptic::Success);
    Press();
    EXPECT_EQ(SoundsOf(shared.clip), 1);
    EXPECT_EQ(Sounds(), 0);
    // Differs from the "feedback 3 2" of the default light cue, which shows that the haptic set
    // above reached the device.
    EXPECT_EQ(device->calls, std::vector<std::string>{"feedback 16 2"});
}

// A copy must point at its own content, label and background. If it kept the original's pointers,
// pressing the copy would change the look of the original.
TEST_F(ButtonExtFixture, CopiesOfATemplateDriveTheirOwnParts)
{
    ButtonExt& original = MakeButton();
    ButtonExt& copy = GameTemplates(scene.runtime).Instantiate(original, scene.canvasObject);
    // Moves the copy clear of the original: it spans 500 to 700 across and 500 to 600 up, so the
    // press at (600, 550) meets only the copy.
    copy.rectTransform().SetAnchoredPosition({500, 500});
    // Ten for the copy against one for the original, so the total tells who was clicked. Exactly
    // 10 also shows that the original's subscription did not come along; with it the total would
    // be 11.
    clicking.push_back(copy.button()->onClick.Subscribe([this] { clicks += 10; }));
    Frame(0.0);
    EXPECT_NE(copy.content(), original.content());
    EXPECT_TRUE(copy.content()->gameObject().IsChildOf(copy.gameObject()));
    ASSERT_NE(copy.label(), nullptr);
    EXPECT_TRUE(copy.label()->gameObject().IsChildOf(copy.gameObject()));

    Press({600, 550});
    EXPECT_EQ(copy.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(original.state(), ButtonExtState::Normal);
    EXPECT_EQ(copy.background()->color(), kYellow);
    EXPECT_EQ(original.background()->color(), Color::White());
    Release({600, 550});
    EXPECT_EQ(clicks, 10);
}

// This button gets no content, labels or state looks, so it also shows that a press highlights and
// sounds without them.
TEST_F(ButtonExtFixture, AVideoButtonBehavesAsTheButton)
{
    SceneObject& object = scene.Box("Revive", 100, 100, 200, 100);
    object.AddComponent<Engine::Button>();
    ButtonExt& button = object.AddComponent<ButtonExtVideo>();
    button.SetCustomAudioData(click);
    Frame(0.0);
    Press();
    EXPECT_EQ(button.state(), ButtonExtState::Highlighted);
    EXPECT_EQ(Sounds(), 1);
    // The copy is made through a reference to the base type, so the cast checks that the copy
    // keeps the video type and is not reduced to a plain button.
    EXPECT_NE(dynamic_cast<ButtonExtVideo*>(&GameTemplates(scene.runtime).Instantiate(button)), nullptr);
}

} // namespace
