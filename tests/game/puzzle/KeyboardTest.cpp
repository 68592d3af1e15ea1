#include "game/puzzle/Keyboard.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystems.h"
#include "game/device/HapticController.h"
#include "game/puzzle/KeyboardKey.h"
#include "game/puzzle/model/KeyboardKeyStates.h"
#include "game/puzzle/BoardTheme.h"
#include "game/ui/ButtonExt.h"
#include "support/GameTemplates.h"
#include "support/InstallFakeVibrator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Engine::PointerEvent;
using Engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

// Compared as a whole string with the calls the fake vibrator recorded, so a cue logged with
// different text is not counted.
constexpr const char* kLightHaptic = "feedback 3 2";

// A phone-sized screen with the keyboard at the bottom of its canvas, laid out,
// recording what it types and every haptic cue.
class KeyboardTest : public ::testing::Test {
protected:
    // Order matters here: the UI systems and the screen size are in place before the canvas and
    // keyboard are made, and the closing tick runs the layout, so key positions can be read as
    // soon as a test starts.
    KeyboardTest()
    {
        HapticController::Instance()->Initialize();

        Engine::InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2168);
        canvas = &runtime.CreateObject("Canvas");
        canvas->AddComponent<Engine::CanvasScaler>();
        canvas->AddComponent<Engine::Canvas>().SetTakesKeys(true);
        keyboard = &MakeFromTemplate<Keyboard>(runtime, "Keyboard", canvas);
        // Arrow presses are recorded as bracketed words beside the letters, so a single comparison
        // checks both the kind and the order of the output.
        keyboard->Initialize(
            KeyboardLocalization::EN, [this](const std::string& value) { typed.push_back(value); },
            [this] { typed.push_back("<left>"); }, [this] { typed.push_back("<right>"); });
        runtime.Tick();
    }
    Vector2 At(const std::string& key) const { return keyboard->GetKeyPosition(key); }
    Vector2 Centre(const Engine::SceneObject& object) const
    {
        const auto& transform = object.rectTransform();
        return transform.TransformPoint(transform.rect().center());
    }
    // Queues the event without processing it. Several calls before one Frame() therefore reach the
    // keyboard in the same tick, which is how the tests build a quick press, slide and release.
    void Pointer(PointerEvent::Type type, Vector2 at) { runtime.input().QueuePointer({type, at}); }
    void Down(Vector2 at) { Pointer(PointerEvent::Type::Down, at); }
    void Move(Vector2 at) { Pointer(PointerEvent::Type::Move, at); }
    void Up(Vector2 at) { Pointer(PointerEvent::Type::Up, at); }
    void Frame() { runtime.Tick(); }
    // Press and release fall in one frame, so a check made after a tap sees the state after the
    // release and not the pressed look.
    void Tap(const std::string& key)
    {
        Down(At(key));
        Up(At(key));
        Frame();
    }
    // Puts the codes down together before a single tick, then releases them and ticks again, so
    // that a later call with the same code counts as a new press.
    void PressKeys(std::initializer_list<Engine::KeyCode> codes)
    {
        for (Engine::KeyCode code : codes)
            runtime.input().PressKey(code);
        Frame();
        for (Engine::KeyCode code : codes)
            runtime.input().ReleaseKey(code);
        Frame();
    }
    // The total since the fixture was built, not since the last check, so expected values add up
    // over a test.
    int Haptics() const
    {
        return static_cast<int>(std::count(vibrator->calls.begin(), vibrator->calls.end(), kLightHaptic));
    }
    // Dereferences the lookup directly, so the value must be a key of the current layout.
    KeyboardKey& Key(const std::string& value) const { return *keyboard->GetKey(value); }
    // The keys that show their pressed look.
    Strings Activated() const
    {
        // Filled in layout order. Comparing the result with a one-element list also proves that no
        // other key is still shown as pressed.
        Strings shown;
        for (const auto& row : keyboard->characters())
            for (const std::string& value : row)
                if (Key(value).activated())
                    shown.push_back(value);
        return shown;
    }

    Engine::Runtime runtime;
    FakeVibrator* vibrator = &InstallFakeVibrator(runtime);
    Engine::SceneObject* canvas = nullptr;
    Keyboard* keyboard = nullptr;
    Strings typed;
};

// Checks order, size and text key by key. Both running limits start far outside the screen, so the
// first key and the first row pass without a special case.
TEST_F(KeyboardTest, LaysOutTheEnglishRowsWithKeysSizedToTheLongestRow)
{
    ASSERT_EQ(keyboard->characters(), KeyboardKeyStates::CharactersEn());
    const float width = keyboard->transform().rect().width;
    // The longest row has ten keys. If the keyboard were 1220 wide, this would give (1220 - 30) /
    // 10 = 119 for a key with its gap, and 101 for the key itself.
    const float keyWidth = (width - 30.0f) / 10.0f - 18.0f;
    float previousY = 1e9f;
    for (const auto& row : keyboard->characters()) {
        float previousX = -1e9f;
        for (const std::string& value : row) {
            SCOPED_TRACE(value);
            KeyboardKey& key = Key(value);
            EXPECT_EQ(key.keyValue(), value);
            for (const Engine::Label* label : key.labels())
                EXPECT_EQ(label->text(), value);
            EXPECT_FLOAT_EQ(key.rectTransform().rect().width, keyWidth);
            EXPECT_GT(At(value).x, previousX) << "keys run left to right";
            EXPECT_LT(At(value).y, previousY) << "rows run top to bottom";
            previousX = At(value).x;
            EXPECT_FALSE(key.activated());
        }
        // Updated after the whole row, so the keys of one row are compared with the row above and
        // not with each other.
        previousY = At(row.front()).y;
    }
    EXPECT_EQ(Key("Q").type(), KeyboardKeyType::First);
    EXPECT_EQ(Key("P").type(), KeyboardKeyType::Last);
    // A starts the second row and is still Default: the end types depend on more than being first
    // in a row. They matter for the preview, which must not run off the screen.
    EXPECT_EQ(Key("A").type(), KeyboardKeyType::Default);
    EXPECT_EQ(keyboard->GetKeyPosition("1"), Vector2{}) << "no such key: the zero point";
    EXPECT_EQ(keyboard->GetKeyPosition(""), Vector2{});
    EXPECT_LE(keyboard->transform().WorldBounds().xMax(), 1220.0f);
}

// The second call passes a different letter callback and empty arrow callbacks. Neither the
// callbacks nor the keys may be replaced by it.
TEST_F(KeyboardTest, TheFirstInitializeWins)
{
    Strings other;
    keyboard->Initialize(KeyboardLocalization::EN, [&](const std::string& v) { other.push_back(v); }, {}, {});
    Frame();
    Tap("K");
    EXPECT_EQ(typed, Strings{"K"});
    EXPECT_TRUE(other.empty());
    // The second row holds the nine keys from A to L, so building the keys again would give 18
    // children.
    EXPECT_EQ(keyboard->gameObject().Find("Line 2")->childCount(), 9) << "no second set of keys";
}

TEST_F(KeyboardTest, AKeyIsChosenOnPressFollowsTheSlideAndIsTypedOnRelease)
{
    Down(At("A"));
    Frame();
    EXPECT_TRUE(typed.empty()) << "nothing is typed before the release";
    EXPECT_EQ(Activated(), Strings{"A"});
    EXPECT_EQ(Haptics(), 1);

    Move(At("S"));
    Frame();
    EXPECT_EQ(Activated(), Strings{"S"});
    EXPECT_EQ(Haptics(), 2) << "sliding onto another key is felt";

    // A small offset that stays on S. The cue belongs to a change of the chosen key, not to a move
    // event.
    Move(At("S") + Vector2{5, 3});
    Frame();
    EXPECT_EQ(Haptics(), 2) << "moving within a key is not";

    Up(At("S"));
    Frame();
    EXPECT_EQ(typed, Strings{"S"});
    EXPECT_TRUE(Activated().empty());
    EXPECT_FALSE(keyboard->pressed());
    EXPECT_EQ(keyboard->keyActivated(), nullptr);
}

TEST_F(KeyboardTest, ReleasingWhereThereIsNoTypableKeyTypesNothing)
{
    // The middle of the line from E to D falls in the strip between the first two rows, where no
    // key is found.
    const Vector2 rowGap = (At("E") + At("D")) * 0.5f;
    const struct {
        const char* name;
        Vector2 release;
    } cases[] = {
        {"between two rows", rowGap},
        {"on the left arrow", Centre(*keyboard->gameObject().Find("BtnLeft"))},
        {"past the end of the bottom row", At("M") + Vector2{120, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typed.clear();
        // Each case starts on E, a key that can be typed, so an empty result shows that the slide
        // gave up E and did not fall back to it.
        Down(At("E"));
        Move(c.release);
        Up(c.release);
        Frame();
        EXPECT_TRUE(typed.empty());
        EXPECT_TRUE(Activated().empty());
    }
}

TEST_F(KeyboardTest, AFingerThatLeavesTheKeyboardKeepsTheLastKeyFound)
{
    // Moves reach the keyboard only while the finger is over it.
    const Vector2 above{At("R").x, keyboard->transform().WorldBounds().yMax() + 200};
    // R was the last key found before the finger left. The move above the keyboard does not clear
    // it, and the release out there still types it, unlike a slide into a gap between the keys.
    Down(At("E"));
    Move(At("R"));
    Move(above);
    Up(above);
    Frame();
    EXPECT_EQ(typed, Strings{"R"});
}

// A gesture has to begin on a key. After a start in a gap or outside the keyboard, sliding to F
// and releasing there neither types nor gives a cue.
TEST_F(KeyboardTest, APressThatStartsOffTheKeysIsIgnoredToTheEnd)
{
    const Vector2 gap = (At("E") + At("D")) * 0.5f;
    const Vector2 outside{600, 1500};
    for (Vector2 start : {gap, outside}) {
        Down(start);
        Move(At("F"));
        Up(At("F"));
        Frame();
    }
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(Haptics(), 0);
}

TEST_F(KeyboardTest, DisabledAndLockedKeysRefuseTheFingerButOnlyDisabledOnesLookGreyed)
{
    const BoardTheme& theme = BoardTheme::Instance();
    // D ends up both disabled and locked, F only locked, and L neither. The lock also switches the
    // arrows off.
    keyboard->AddDisabledKey("D", true);
    keyboard->LockAllKeysExcept("L");

    EXPECT_EQ(Key("D").background()->color(), theme.keyDisabledBackground);
    EXPECT_EQ(Key("D").labels().front()->color(), theme.keyLabelDisabled);
    for (const char* value : {"F", "L"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Key(value).background()->color(), theme.keyBackground) << "a locked key looks unchanged";
        EXPECT_EQ(Key(value).labels().front()->color(), theme.keyLabel);
    }
    EXPECT_FALSE(keyboard->navigationKeysEnabled());

    for (const char* value : {"D", "F"}) {
        SCOPED_TRACE(value);
        Tap(value);
        EXPECT_TRUE(typed.empty());
        EXPECT_TRUE(Activated().empty()) << "a refused key never shows pressed";
    }
    EXPECT_EQ(Haptics(), 0);

    // A press on a refused key does not start a gesture that a slide could finish.
    Down(At("F"));
    Move(At("L"));
    Up(At("L"));
    Frame();
    EXPECT_TRUE(typed.empty());

    Tap("L");
    EXPECT_EQ(typed, Strings{"L"});

    // Lifts the locks and brings the arrows back but leaves the disabled list alone, so F types
    // again while D is still refused.
    keyboard->UnlockAllKeys();
    EXPECT_TRUE(keyboard->navigationKeysEnabled());
    Tap("F");
    Tap("D");
    EXPECT_EQ(typed, (Strings{"L", "F"}));
}

TEST_F(KeyboardTest, SlidingOverARefusedKeyLeavesNoKeyChosen)
{
    keyboard->AddDisabledKey("W", true);
    Down(At("Q"));
    Move(At("W"));
    Frame();
    EXPECT_TRUE(Activated().empty());
    // Nothing is chosen at the release, and the move to E that follows has no gesture to continue,
    // so it cannot choose a key.
    Up(At("W"));
    Move(At("E"));
    Frame();
    EXPECT_TRUE(typed.empty());

    Down(At("Q"));
    Move(At("W"));
    // Crossing a refused key clears the choice but does not end the gesture, so reaching E chooses
    // again.
    Move(At("E"));
    Up(At("E"));
    Frame();
    EXPECT_EQ(typed, Strings{"E"});
    // The count covers both gestures: one cue for Q in the first, then one for Q and one for E in
    // the second.
    EXPECT_EQ(Haptics(), 3) << "Q, then E; the disabled W is not felt";
}

TEST_F(KeyboardTest, TheFingerFindsAKeyUnderSomethingDrawnOverIt)
{
    // A pointer hand or badge drawn over the keys inside the keyboard.
    auto& decoration = keyboard->gameObject().CreateChild("Decoration");
    decoration.rectTransform().Place({0.5f, 0.5f}, {60, 60});
    decoration.rectTransform().SetPosition(At("G"));
    // The image sits over G as a child of the keyboard, so the press lands on it first. The key
    // still has to be found from the finger's position.
    decoration.AddComponent<Engine::Image>();
    Frame();
    Down(At("G"));
    Move(At("G") + Vector2{4, 0});
    Up(At("G"));
    Frame();
    EXPECT_EQ(typed, Strings{"G"});
}

// Being accepted on the press is not enough. G is locked while the finger is down, and the release
// must then type nothing.
TEST_F(KeyboardTest, AKeyRefusedDuringTheGestureIsNotTyped)
{
    Down(At("G"));
    Frame();
    keyboard->LockAllKeysExcept("H");
    Up(At("G"));
    Frame();
    EXPECT_TRUE(typed.empty());
}

// Contrasts two ways to disable. The list changes the keys at a refresh, which the second argument
// asks for, while DisableAllKeysExcept sets the keys at once and leaves the list as it was.
TEST_F(KeyboardTest, DirectDisablesLastUntilTheNextRefresh)
{
    keyboard->AddDisabledKey("X", false);
    EXPECT_FALSE(Key("X").disabled()) << "not applied before a refresh";

    // The string is read letter by letter, so E, O and L stay enabled and the other 23 keys are
    // disabled.
    keyboard->DisableAllKeysExcept("EOL");
    for (const auto& row : keyboard->characters())
        for (const std::string& value : row)
            EXPECT_EQ(Key(value).disabled(), value != "E" && value != "O" && value != "L") << value;
    EXPECT_FALSE(keyboard->navigationKeysEnabled());
    EXPECT_TRUE(keyboard->disabledKeys() == Strings{"X"}) << "the list is untouched";

    // The refresh works from the list alone. X, which was waiting there, and Z are disabled, and
    // the keys disabled directly come back.
    keyboard->AddDisabledKey("Z", true);
    for (const auto& row : keyboard->characters())
        for (const std::string& value : row)
            EXPECT_EQ(Key(value).disabled(), value == "X" || value == "Z") << value;

    // Z is already listed, so adding it again leaves one entry. Without that rule the list would
    // hold Z twice after X is removed.
    keyboard->AddDisabledKey("Z", false);
    keyboard->RemoveDisabledKey("X", true);
    EXPECT_EQ(keyboard->disabledKeys(), Strings{"Z"}) << "added once, removed when present";
    EXPECT_FALSE(Key("X").disabled());
}

// Even with a refresh requested, the key's own flag and its label colour stay the same. The list
// refuses duplicates, so one removal empties it.
TEST_F(KeyboardTest, HighlightingIsOnlyRecorded)
{
    keyboard->AddHighlightedKey("H", true);
    keyboard->AddHighlightedKey("H", true);
    EXPECT_EQ(keyboard->highlightedKeys(), Strings{"H"});
    EXPECT_FALSE(Key("H").highlighted());
    EXPECT_EQ(Key("H").labels().front()->color(), BoardTheme::Instance().keyLabel);
    keyboard->RemoveHighlightedKey("H", true);
    EXPECT_TRUE(keyboard->highlightedKeys().empty());
}

// A was disabled beforehand and is missing from the new states, so it must come back enabled. This
// shows that the lists are replaced and not merged, with no separate refresh call.
TEST_F(KeyboardTest, ThePuzzleKeyStatesReplaceTheListsAndRefresh)
{
    KeyboardKeyStates states;
    states.AddDisabledKey("Q");
    states.AddDisabledKey("J");
    states.AddHighlightedKey("E");
    keyboard->AddDisabledKey("A", true);
    keyboard->ApplyKeyStates(states);
    EXPECT_EQ(keyboard->disabledKeys(), (Strings{"Q", "J"}));
    EXPECT_EQ(keyboard->highlightedKeys(), Strings{"E"});
    EXPECT_TRUE(Key("Q").disabled());
    EXPECT_TRUE(Key("J").disabled());
    EXPECT_FALSE(Key("A").disabled());
}

TEST_F(KeyboardTest, LockedKeysAreListedInLayoutOrder)
{
    keyboard->LockAllKeysExcept("L");
    const Strings locked = keyboard->lockedKeys();
    // The 26 letters less L. Reading the rows from top to bottom puts Q first and M last.
    EXPECT_EQ(locked.size(), 25u);
    EXPECT_EQ(locked.front(), "Q");
    EXPECT_EQ(locked.back(), "M");
    EXPECT_EQ(std::count(locked.begin(), locked.end(), "L"), 0);
    keyboard->UnlockAllKeys();
    EXPECT_TRUE(keyboard->lockedKeys().empty());
}

TEST_F(KeyboardTest, PhysicalLettersGoThroughTheSameRefusalsAsTheFinger)
{
    using Engine::KeyCode;
    PressKeys({KeyCode::H, KeyCode::I});
    EXPECT_EQ(typed, (Strings{"H", "I"})) << "several letters in one frame, in order";

    typed.clear();
    keyboard->AddDisabledKey("H", true);
    keyboard->LockAllKeysExcept("O");
    PressKeys({KeyCode::H, KeyCode::I, KeyCode::O});
    EXPECT_EQ(typed, Strings{"O"}) << "disabled H and locked I refuse the keyboard too";

    typed.clear();
    // The unlock leaves H on the disabled list. The direct disable that follows leaves Y as the
    // one letter to get through.
    keyboard->UnlockAllKeys();
    keyboard->DisableAllKeysExcept("Y");
    PressKeys({KeyCode::A, KeyCode::Y});
    EXPECT_EQ(typed, Strings{"Y"});
    EXPECT_EQ(Haptics(), 0) << "typing on the physical keyboard is not a touch";
}

TEST_F(KeyboardTest, PhysicalLettersNeedTheKeyToBeReachable)
{
    using Engine::KeyCode;
    // Something laid over the keyboard (a popup, the input blocker) takes the keys from the finger.
    auto& cover = canvas->CreateChild("Cover");
    cover.rectTransform().Stretch();
    // The cover has its own canvas, sorted above the keyboard and taking keys. Its image is clear
    // but still catches the finger, so being invisible does not make it passable.
    auto& layer = cover.AddComponent<Engine::Canvas>();
    layer.SetOverrideSorting(true);
    layer.SetSortingOrder(11);
    layer.SetTakesKeys(true);
    cover.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    PressKeys({KeyCode::A});
    Tap("A");
    EXPECT_TRUE(typed.empty());

    // Removed first, so that the next refusal can come from the keyboard's position alone.
    cover.SetActive(false);
    // Slid out below the screen.
    keyboard->transform().SetAnchoredPosition({0, -10});
    PressKeys({KeyCode::A});
    EXPECT_TRUE(typed.empty());

    // Raised by its own height, the keyboard is back on the screen and the same key press types
    // again.
    keyboard->transform().SetAnchoredPosition({0, keyboard->transform().rect().height});
    PressKeys({KeyCode::A});
    EXPECT_EQ(typed, Strings{"A"});
}

TEST_F(KeyboardTest, ArrowsCallTheirCallbacksByTapAndByKeyUnlessDisabled)
{
    using Engine::KeyCode;
    auto tapArrow = [&](const char* name) {
        const Vector2 at = Centre(*keyboard->gameObject().Find(name));
        Down(at);
        Up(at);
        Frame();
    };
    tapArrow("BtnLeft");
    tapArrow("BtnRight");
    PressKeys({KeyCode::LeftArrow});
    PressKeys({KeyCode::RightArrow});
    EXPECT_EQ(typed, (Strings{"<left>", "<right>", "<left>", "<right>"}));

    typed.clear();
    // Locking the letters disables the arrows too, although they are not letters of the layout.
    keyboard->LockAllKeysExcept("A");
    tapArrow("BtnLeft");
    PressKeys({KeyCode::LeftArrow, KeyCode::RightArrow});
    EXPECT_TRUE(typed.empty()) << "a disabled arrow refuses the keyboard as it refuses the finger";

    // Turns the arrows back on by themselves, without an UnlockAllKeys call.
    keyboard->EnableNavigationKeys();
    PressKeys({KeyCode::RightArrow});
    EXPECT_EQ(typed, Strings{"<right>"});
}

TEST_F(KeyboardTest, ResetActiveInputEndsTheGesture)
{
    Down(At("U"));
    Frame();
    // The pressed look is gone at once, before another frame runs, and the later release finds no
    // gesture to finish.
    keyboard->ResetActiveInput();
    EXPECT_TRUE(Activated().empty());
    Up(At("U"));
    Frame();
    EXPECT_TRUE(typed.empty());
}

TEST_F(KeyboardTest, TheEndKeysOfTheTopRowKeepTheirPreviewOnTheScreen)
{
    for (const char* value : {"Q", "P"}) {
        SCOPED_TRACE(value);
        Down(At(value));
        Frame();
        const auto shown = Key(value).gameObject().GetComponentsInChildren<Engine::Image>();
        // The background and shadow, plus exactly one preview.
        ASSERT_EQ(shown.size(), 3u);
        // Takes the preview to be the last image found, after the background and shadow. Another
        // image added to a key would fail the count above before this line could pick the wrong
        // one.
        const Engine::Rect bounds = shown.back()->rectTransform().WorldBounds();
        EXPECT_GE(bounds.x, 0.0f);
        EXPECT_LE(bounds.xMax(), 1220.0f);
        Up(At(value));
        Frame();
    }
}

TEST_F(KeyboardTest, AGestureCutShortByHidingTheKeyboardLeavesNothingPressed)
{
    Down(At("N"));
    Frame();
    // The release arrives while the keyboard is inactive, so hiding it has to drop the gesture.
    // Otherwise N would still be pressed when it is shown again.
    keyboard->gameObject().SetActive(false);
    Up(At("N"));
    Frame();
    keyboard->gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(Activated().empty());
    EXPECT_FALSE(keyboard->pressed());
    // A move and a release with no press before them, which would type B if the old gesture had
    // survived.
    Move(At("B"));
    Up(At("B"));
    Frame();
    EXPECT_TRUE(typed.empty());
}

TEST_F(KeyboardTest, ACopyOfTheTemplateWorksOnItsOwnParts)
{
    Engine::SceneObject authored("Screen template");
    Keyboard& original = MakeFromTemplate<Keyboard>(runtime, "Keyboard", &authored);
    Keyboard& copy = MakeFromTemplate<Keyboard>(runtime, "Keyboard", canvas);
    Strings copyTyped;
    // Has its own output list, so a letter that reached the fixture's callbacks instead would show
    // up in typed.
    copy.Initialize(KeyboardLocalization::EN, [&](const std::string& value) { copyTyped.push_back(value); },
                    [&] { copyTyped.push_back("<left>"); }, {});
    // Both keyboards come from the same template under the same canvas, so the fixture's one is
    // hidden to keep it from taking the presses meant for the copy.
    keyboard->gameObject().SetActive(false);
    Frame();
    // A key's parent is its row, and the row's parent is the keyboard. This proves that the new
    // keys went into the copy's own rows.
    EXPECT_EQ(copy.GetKey("Q")->gameObject().parent()->parent(), &copy.gameObject());
    EXPECT_FALSE(original.initialized());
    EXPECT_EQ(authored.Find("Keyboard/Line 1")->childCount(), 0) << "the template is untouched";

    const Vector2 q = copy.GetKeyPosition("Q");
    Down(q);
    Up(q);
    Frame();
    // Reached through the copy's own reference, which has to lead to its own arrow and not to the
    // template's.
    const Vector2 left = Centre(copy.btnLeft()->gameObject());
    Down(left);
    Up(left);
    Frame();
    EXPECT_EQ(copyTyped, (Strings{"Q", "<left>"}));
    EXPECT_TRUE(typed.empty());
}

// A live copy of a key shows its value and looks on its own parts, not on the key it was copied from.
TEST_F(KeyboardTest, ACopyOfAKeyDrawsOnItsOwnParts)
{
    KeyboardKey& original = Key("A");
    KeyboardKey& copy = GameTemplates(runtime).Instantiate(original, original.gameObject().parent());
    ASSERT_NE(copy.background(), nullptr);
    EXPECT_NE(copy.background(), original.background());
    copy.UpdateValue("Z");
    copy.Disable(true);
    EXPECT_EQ(copy.keyValue(), "Z");
    EXPECT_EQ(original.keyValue(), "A");
    EXPECT_FALSE(original.disabled());
    EXPECT_NE(original.background()->color(), copy.background()->color());
}

} // namespace
