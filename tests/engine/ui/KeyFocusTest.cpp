/*
 * Drives the keyboard focus ring through a runtime and checks where it goes, what it presses and
 * how it is drawn. A key goes first to the listeners of the layer that takes keys, and what they
 * leave moves the ring among that layer's reachable buttons or presses the one it is on. The
 * pointer hides the ring but its place is remembered, and a popup's layer takes over until it is
 * destroyed. Results are read after a tick, from the focused button, the recorded clicks and the
 * ring object itself.
 */
#include "engine/ComponentOf.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/KeyRouter.h"
#include "engine/ui/UiSystems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// A phone-sized screen in canvas units with the UI's systems; buttons are boxes
// placed by their lower-left corner, and their clicks are written down.
struct KeyFocusing : ::testing::Test {
    // The screen has the size of the default reference, so the scale is 1 and the areas given to
    // boxes can be compared directly with world bounds in pixels.
    KeyFocusing()
    {
        InstallUiSystems(runtime);
        runtime.screen().SetSize(1220, 2168);
    }

    // Makes a canvas that takes keys. Without a parent it is a root with a scaler; with one it is
    // nested and has to override sorting for its order to count.
    SceneObject& Layer(const std::string& name, SceneObject* parent = nullptr, int order = 0)
    {
        SceneObject& object = runtime.CreateObject(name, parent);
        if (!parent)
            object.AddComponent<CanvasScaler>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetOverrideSorting(parent != nullptr);
        canvas.SetSortingOrder(order);
        canvas.SetTakesKeys(true);
        return object;
    }
    SceneObject& Box(SceneObject& parent, const std::string& name, Rect area)
    {
        SceneObject& box = parent.CreateChild(name);
        // With anchors and pivot all at the lower-left corner, the anchored position is the area's
        // minimum and the size delta its plain size.
        box.rectTransform().SetAnchors({0, 0}, {0, 0});
        box.rectTransform().SetPivot({0, 0});
        box.rectTransform().SetSizeDelta(area.size());
        box.rectTransform().SetAnchoredPosition(area.min());
        box.AddComponent<Image>();
        return box;
    }
    Button& Btn(SceneObject& parent, const std::string& name, Rect area)
    {
        Button& button = Box(parent, name, area).AddComponent<Button>();
        // The name is captured by value because the parameter is gone by the time a click comes.
        button.onClick.Subscribe(button, [this, name] { clicks.push_back(name); });
        return button;
    }
    void Press(KeyCode key)
    {
        // The key is released after the tick, so it is still down when the systems run.
        runtime.input().PressKey(key);
        runtime.Tick();
        runtime.input().ReleaseKey(key);
    }
    std::string On() const
    {
        const Button* button = focus.focused();
        return button ? button->gameObject().name() : std::string("-");
    }
    // Lists the buttons the ring would visit in that layer, without moving it.
    std::vector<std::string> Order(const SceneObject& layer) const
    {
        std::vector<std::string> names;
        for (const Button* button : focus.Reachable(*layer.GetComponent<Canvas>()))
            names.push_back(button->gameObject().name());
        return names;
    }
    // Finds the ring by its path in the screen's layer and gives null while it is not there. A
    // hidden ring is still found, so tests look at its active flag.
    const SceneObject* Ring() const { return runtime.Find("Screen/FocusRing"); }

    // Has to stand before the focus reference, which is taken from it during member
    // initialisation.
    Runtime runtime;
    KeyFocus& focus = KeyFocus::Of(runtime);
    std::vector<std::string> clicks;
};

// Settings-like: a close button at the top right, two rows, two buttons side by
// side, made out of order, and four the ring must pass by.
TEST_F(KeyFocusing, TheRingGoesThroughTheReachableButtonsInReadingOrderAndRoundTheEnds)
{
    SceneObject& screen = Layer("Screen");
    // Both buttons of this line have their middle at y 360: 280 + 80 here and 300 + 60 for Left.
    // Sorting by the top edge, 440 against 420, would put Right first.
    Btn(screen, "Right", {620, 280, 400, 160}); // taller: its top is higher, but it is on the line
    Btn(screen, "Left", {200, 300, 400, 120});
    Btn(screen, "Row2", {200, 800, 820, 150});
    Btn(screen, "Row1", {200, 1000, 820, 150});
    Btn(screen, "Close", {900, 1300, 120, 120});
    Btn(screen, "Hidden", {200, 1600, 100, 100}).gameObject().SetActive(false);
    Btn(screen, "Off", {400, 1600, 100, 100}).SetInteractable(false);
    Btn(screen, "Unfocusable", {600, 1600, 100, 100}).SetFocusable(false);
    Btn(screen, "Covered", {800, 1600, 100, 100});
    // Made after the button and 20 units larger on each side, so the button is fully hidden behind
    // it.
    Box(screen, "Cover", {780, 1580, 140, 140});
    runtime.Tick();
    EXPECT_EQ(Order(screen), (std::vector<std::string>{"Close", "Row1", "Row2", "Left", "Right"}));

    // Tab, down and right step forwards in the reading order, back-tab, up and left step
    // backwards. The sideways arrows change lines as well: right goes from Row2 to Left, and left
    // goes from there back to Row2. Tab on the last button wraps to Close, and back-tab on Close
    // wraps to Right.
    const struct {
        KeyCode key;
        const char* on;
    } steps[] = {
        {KeyCode::Tab, "Close"},      {KeyCode::Tab, "Row1"},      {KeyCode::DownArrow, "Row2"},  {KeyCode::RightArrow, "Left"},
        {KeyCode::Tab, "Right"},      {KeyCode::Tab, "Close"},     {KeyCode::BackTab, "Right"},   {KeyCode::UpArrow, "Left"},
        {KeyCode::LeftArrow, "Row2"},
    };
    EXPECT_EQ(On(), "-") << "no ring before a key";
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(On(), step.on);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(KeyFocusing, EnterAndSpacePressWhileTheRingShowsAndThePointerSendsItAway)
{
    SceneObject& screen = Layer("Screen");
    Btn(screen, "Play", {200, 1000, 820, 200});
    Btn(screen, "Shop", {200, 400, 400, 200});
    runtime.Tick();
    Press(KeyCode::Enter);
    EXPECT_TRUE(clicks.empty()) << "nothing is pressed out of sight";

    Press(KeyCode::BackTab);
    EXPECT_EQ(On(), "Shop") << "backwards first: the last button";
    Press(KeyCode::Enter);
    Press(KeyCode::Space);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Shop", "Shop"}));
    ASSERT_NE(Ring(), nullptr);
    EXPECT_TRUE(Ring()->activeSelf());

    // The tap lands on no button, so it is the pointer's use and not a click that hides the ring.
    runtime.input().QueuePointer({PointerEvent::Type::Down, {10, 10}});
    runtime.input().QueuePointer({PointerEvent::Type::Up, {10, 10}});
    runtime.Tick();
    EXPECT_EQ(On(), "-");
    EXPECT_FALSE(Ring()->activeSelf());
    Press(KeyCode::Enter);
    EXPECT_EQ(clicks.size(), 2u) << "not while the ring is away";
    // The key spends itself on showing the ring; a step forwards from Shop would have wrapped to
    // Play.
    Press(KeyCode::Tab);
    EXPECT_EQ(On(), "Shop") << "the first key brings it back where it was";
}

TEST_F(KeyFocusing, ListenersHaveTheKeysFirst)
{
    SceneObject& screen = Layer("Screen");
    Btn(screen, "A", {200, 1000, 300, 200});
    Btn(screen, "B", {600, 1000, 300, 200});
    // A board's cursor, say, on the arrows.
    KeyRouter::Of(runtime).Listen(*screen.GetComponent<Canvas>(), [](KeyCode key) { return key == KeyCode::RightArrow; });
    runtime.Tick();
    Press(KeyCode::Tab);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(On(), "A");
    Press(KeyCode::Tab);
    EXPECT_EQ(On(), "B");
}

TEST_F(KeyFocusing, APopupHasTheRingWhileOpenAndTheScreenGetsItBackWhereItWas)
{
    SceneObject& screen = Layer("Screen");
    Btn(screen, "Settings", {200, 200, 300, 200});
    Btn(screen, "Shop", {600, 200, 300, 200});
    runtime.Tick();
    Press(KeyCode::Tab);
    Press(KeyCode::Tab);
    ASSERT_EQ(On(), "Shop");

    // A child of the screen at order 11, which puts it above the screen's canvas both for drawing
    // and for keys.
    SceneObject& popup = Layer("Popup", &screen, 11);
    Box(popup, "Dim", {0, 0, 1220, 2168});
    Btn(popup, "Close", {900, 1500, 120, 120});
    Btn(popup, "Sound", {200, 1200, 820, 150});
    runtime.Tick();
    EXPECT_EQ(On(), "-") << "a new layer waits for a key";
    Press(KeyCode::Tab);
    EXPECT_EQ(On(), "Close");
    Press(KeyCode::Tab);
    // Two steps through a layer of two buttons, Close to Sound and round again to Close; a screen
    // button in the order would have broken the loop.
    Press(KeyCode::Tab);
    EXPECT_EQ(On(), "Close") << "the screen's buttons under the popup are not reached";
    EXPECT_EQ(runtime.Find("Screen/Popup/FocusRing") != nullptr, true) << "drawn in the popup's layer";

    // Takes the ring drawn inside the popup with it, so the screen needs a new one. It shows on
    // Shop without a key, since it was showing there when the popup opened.
    runtime.Destroy(popup);
    runtime.Tick();
    EXPECT_EQ(On(), "Shop");
    ASSERT_NE(Ring(), nullptr) << "made again in the screen's layer";
    EXPECT_TRUE(Ring()->activeSelf());
}

// The ring keeps its distance round each shape, and shrinks with a window drawn smaller.
TEST_F(KeyFocusing, TheRingFollowsItsButtonsShapeAndScale)
{
    // An outline 8 wide after a gap of 6 puts the ring's outer edge 14 from the button.
    focus.SetRingStyle({Color::FromBytes(0x20, 0x1E, 0x28), 8.0f, 6.0f});
    SceneObject& screen = Layer("Screen");
    SceneObject& window = Box(screen, "Window", {0, 0, 1220, 2168});
    Button& card = Btn(window, "Card", {200, 1000, 400, 200});
    card.GetComponent<Image>()->SetShape(Image::Shape::RoundedRectangle);
    card.GetComponent<Image>()->SetCornerRadius(30);
    Button& round = Btn(window, "Round", {300, 400, 160, 100});
    round.GetComponent<Image>()->SetShape(Image::Shape::Circle);
    // At 14 units the ring would end at 1210 + 14 = 1224, past the screen's 1220, so it is drawn
    // in to 10 on all four sides and stays square.
    Btn(window, "Corner", {1110, 2058, 100, 100}); // 10 from the screen's top and right
    runtime.Tick();

    Press(KeyCode::Tab);
    ASSERT_NE(Ring(), nullptr);
    // Kept for the whole test, as the same ring object is moved and reshaped from button to
    // button.
    const Image& ring = *Ring()->GetComponent<Image>();
    EXPECT_EQ(Ring()->rectTransform().WorldBounds(), Rect(1100, 2048, 120, 120)) << "closer in, to stay on the screen";
    EXPECT_FLOAT_EQ(ring.outlineWidth(), 8.0f);

    Press(KeyCode::Tab);
    const RectTransform& place = Ring()->rectTransform();
    EXPECT_EQ(Ring()->GetSiblingIndex(), screen.childCount() - 1) << "drawn over the rest of the layer";
    EXPECT_FALSE(ring.raycastTarget());
    // 200 - 14 = 186 and 1000 - 14 = 986 for the corner; each side grows by 28. The corner radius
    // grows by the same distance, 30 + 14 = 44, which keeps the gap even round the bend.
    EXPECT_EQ(place.WorldBounds(), Rect(186, 986, 428, 228)) << "14 units all round";
    EXPECT_EQ(ring.shape(), Image::Shape::RoundedRectangle);
    EXPECT_FLOAT_EQ(ring.cornerRadius(), 44.0f);
    EXPECT_FLOAT_EQ(ring.outlineWidth(), 8.0f);

    Press(KeyCode::Tab);
    EXPECT_EQ(ring.shape(), Image::Shape::Circle);
    // In a 160 x 100 box the circle has the shorter side as its diameter and sits in the middle,
    // from x 330 and y 400. Fourteen more on each side gives 316, 386 and a size of 128.
    EXPECT_EQ(place.WorldBounds(), Rect(316, 386, 128, 128)) << "round the circle the image draws";

    window.rectTransform().SetPivot({0, 0});
    // The ring is a child of the screen and not of the window, so it does not inherit this scale.
    // The next tick has to work it out from the button, with no key pressed: bounds and outline
    // both halve.
    window.rectTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    runtime.Tick();
    EXPECT_EQ(place.WorldBounds(), Rect(158, 193, 64, 64));
    EXPECT_FLOAT_EQ(ring.outlineWidth(), 4.0f);
}

} // namespace
