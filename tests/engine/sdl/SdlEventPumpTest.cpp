/*
 * Feeds handmade SDL events through SdlEventPump and checks what the runtime makes of them. Events
 * are pushed into SDL's queue, PumpAll turns them into pointer events, keys and application state,
 * and where a click must reach an element a Tick then lets the EventSystem deliver it. The
 * geometry is fixed at 100 by 150 window units for 200 by 300 pixels, so mouse coordinates double
 * and y is turned from down to up. Events pumped together without a Tick between them belong to
 * one frame.
 */
#include "engine/Runtime.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace Engine {
namespace {

// Keeps the position of each click it receives, in order, so a test can check both how many came
// and where.
class ClickCounter : public ComponentOf<ClickCounter>, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& data) override { clicks.push_back(data.position); }
    std::vector<Vector2> clicks;
};

// Events go into SDL's own queue and come out through the pump, as they do
// in the window; the events subsystem needs no display.
class SdlEventPumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The queue belongs to the whole process, so events left by the start-up or by an earlier
        // test would otherwise be pumped here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        runtime.screen().SetSize(200, 300);
        runtime.AddSystem(std::make_unique<EventSystem>(runtime));
        // Half the pixels of the output in window units, as on a high-density display.
        pump.SetGeometry(100, 150, 200, 300);
    }
    // SDL counts the starts of a subsystem, so this undoes only the one made in SetUp.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL copies the event into its queue, so the local one may go. A failed assertion leaves only
    // this helper and not the test that called it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Takes window units with y down. Motion and buttons use different members of the SDL_Event
    // union, so the one matching the type must be filled.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }
    // Touch positions are fractions of the window from 0 to 1 with y down, not window units as for
    // the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE)
    {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    static SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }
    ClickCounter& Button()
    {
        SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& button = canvas.CreateChild("Button");
        button.rectTransform().Place({0, 0}, {100, 100}, {0, 200}); // world x 0..100, y 200..300: the top left
        button.rectTransform().SetPivot({0, 0});
        button.AddComponent<Image>();
        return button.AddComponent<ClickCounter>();
    }
    // Takes the events straight from the input without a Tick. Taking also empties the list, so a
    // later call returns only what is new.
    std::vector<PointerEvent> Pointers()
    {
        pump.PumpAll();
        return runtime.input().TakePointerEvents();
    }

    // Declared before the pump, which is built on it: members are created in this order and
    // destroyed in reverse.
    Runtime runtime;
    SdlEventPump pump{runtime};
};

TEST_F(SdlEventPumpTest, AMouseClickReachesTheElementUnderIt)
{
    ClickCounter& counter = Button();
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 20, 10)); // window units, y down
    Push(Mouse(SDL_MOUSEBUTTONUP, 22, 12));
    // This lands at (160, 20) in the world, outside the button's 0 to 100 by 200 to 300.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 80, 140)); // the bottom right: no button there
    Push(Mouse(SDL_MOUSEBUTTONUP, 80, 140));
    pump.PumpAll();
    runtime.Tick();
    ASSERT_EQ(counter.clicks.size(), 1u);
    // The click carries the place of the release: 22 * 2 = 44 and 300 - 12 * 2 = 276. The slight
    // move since the press does not spoil it.
    EXPECT_EQ(counter.clicks[0], Vector2(44, 276)) << "scaled to pixels and flipped into world space";
}

TEST_F(SdlEventPumpTest, MouseAndFingersMakeOnePointer)
{
    Push(Mouse(SDL_MOUSEMOTION, 50, 75));
    // Must be dropped, or each touch would press twice, once as a finger and once as a mouse.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)); // SDL's mouse copy of a touch
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.0f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)); // a second finger is not a second pointer
    Push(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 1.0f));
    const auto events = Pointers();
    using Type = PointerEvent::Type;
    // Finger 7 goes down at (0.5, 0), which is x = 0.5 * 200 and y = 300 - 0. Nothing from finger
    // 8 appears, neither its press nor its move.
    const std::vector<std::pair<Type, Vector2>> expected = {
        {Type::Move, {100, 150}}, {Type::Down, {100, 300}}, {Type::Move, {100, 150}}, {Type::Up, {100, 0}}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].type, expected[i].first) << i;
        EXPECT_EQ(events[i].position, expected[i].second) << i;
    }
    // Finger 8 was ignored so far and never sent an up, yet its new press counts now that finger 7
    // is gone.
    Push(Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));
    EXPECT_EQ(Pointers().size(), 1u) << "once the first finger lifts, another may press";
}

TEST_F(SdlEventPumpTest, KeysBecomeLettersArrowsFocusKeysAndBack)
{
    Push(Key(SDL_KEYDOWN, SDLK_q));
    Push(Key(SDL_KEYDOWN, SDLK_q, true)); // auto-repeat does not type again
    Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    Push(Key(SDL_KEYDOWN, SDLK_1)); // not a key the game knows
    Push(Key(SDL_KEYUP, SDLK_LEFT));
    Push(Key(SDL_KEYDOWN, SDLK_DOWN));
    Push(Key(SDL_KEYDOWN, SDLK_TAB));
    // Tab with Shift held is a key of its own, BackTab, so two key codes come from one physical
    // key.
    Push(Key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT));
    Push(Key(SDL_KEYDOWN, SDLK_RETURN));
    Push(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    // This release carries no Shift, so it has to let go of both Tab and BackTab; otherwise
    // BackTab would stay held for good.
    Push(Key(SDL_KEYUP, SDLK_TAB)); // Shift already let go
    pump.PumpAll();
    const Input& input = runtime.input();
    EXPECT_EQ(input.keysPressedThisFrame(),
              (std::vector<KeyCode>{KeyCode::Q, KeyCode::LeftArrow, KeyCode::Back, KeyCode::DownArrow, KeyCode::Tab,
                                    KeyCode::BackTab, KeyCode::Enter, KeyCode::Enter, KeyCode::Space}));
    // Q had no release, so it is still held, and its repeat added no second press to the list
    // above.
    EXPECT_TRUE(input.GetKey(KeyCode::Q));
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::Tab));
    EXPECT_FALSE(input.GetKey(KeyCode::BackTab)) << "held no longer";
}

TEST_F(SdlEventPumpTest, TheWindowDrivesFocusPauseResizeAndQuit)
{
    std::vector<std::pair<int, int>> resized;
    pump.SetResizeHandler([&](int w, int h) { resized.push_back({w, h}); });
    Application& application = runtime.application();
    // The steps build on one another: each row gives the state after its event and those before
    // it. Losing focus alone does not pause, minimizing does, and restoring ends the pause without
    // giving the focus back.
    const struct {
        SDL_Event event;
        bool focused, paused, quit;
    } steps[] = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), false, false, false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), false, true, false},
        {Window(SDL_WINDOWEVENT_RESTORED), false, false, false},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), true, false, false},
        {Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 650), true, false, false},
        // Closing the window ends the run as a phone would: focus lost and paused first.
        {SDL_Event{SDL_QUIT}, false, true, true},
    };
    for (const auto& step : steps) {
        Push(step.event);
        pump.PumpAll();
        EXPECT_EQ(application.isFocused(), step.focused);
        EXPECT_EQ(application.isPaused(), step.paused);
        EXPECT_EQ(application.quitRequested(), step.quit);
    }
    // Only the size change reaches the handler, with the numbers as the event gave them and not
    // scaled to pixels.
    EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{300, 650}}));
}

} // namespace
} // namespace Engine
