/*
 * Feeds pointer samples through the event system and compares a shared text log with the sequence
 * the handlers should have seen. A sample is hit-tested against the drawn graphics, and the
 * topmost one passes the event up to the nearest object with an enabled handler for it. Press,
 * hover and drag each keep their own target, so a release can go to an element the pointer has
 * left. Samples are queued and take effect when a frame runs, which a tap does by itself. Handlers
 * may destroy objects in the middle of a sequence, after which nothing more may reach them.
 */
#include "UiScene.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerMoveHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using Type = PointerEvent::Type;

namespace {

// Shared by the handlers of all objects, so its order is the order of calls across the scene.
// Tests clear it between phases to compare one sequence at a time.
std::vector<std::string> g_events;

// Logs "<object>.<event>" for every pointer event it gets.
class Recorder : public ComponentOf<Recorder>, public IPointerDownHandler, public IPointerUpHandler,
                 public IPointerClickHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerDown(const PointerEventData&) override { Log("down"); }
    void OnPointerUp(const PointerEventData&) override { Log("up"); }
    void OnPointerClick(const PointerEventData& data) override
    {
        // Logged before the hook runs, because the text needs the object's name and the hook may
        // destroy the object.
        Log("click");
        if (onClick)
            onClick(data);
    }
    void OnPointerEnter(const PointerEventData&) override
    {
        Log("enter");
        if (onEnter)
            onEnter();
    }
    void OnPointerExit(const PointerEventData&) override { Log("exit"); }
    std::function<void(const PointerEventData&)> onClick;
    std::function<void()> onEnter;

private:
    void Log(const char* what) { g_events.push_back(gameObject().name() + "." + what); }
};

// Logs the drag events with the horizontal movement since the previous sample, cut to a whole
// number, so a test can tell which sample triggered each call.
class Dragger : public ComponentOf<Dragger>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& data) override { Log("begin", data); }
    void OnDrag(const PointerEventData& data) override { Log("drag", data); }
    void OnEndDrag(const PointerEventData& data) override { Log("end", data); }

private:
    void Log(const char* what, const PointerEventData& data)
    {
        g_events.push_back(gameObject().name() + "." + what + "(" + std::to_string(static_cast<int>(data.delta.x)) + ")");
    }
};

struct Events : ::testing::Test {
    // The log outlives each test, so it has to be emptied before the next one starts.
    Events() { g_events.clear(); }
    UiScene scene;
};

TEST_F(Events, TopmostElementGetsItAndEventsBubbleToTheNearestHandler)
{
    SceneObject& back = scene.Box("Back", 0, 0, 400, 400);
    back.AddComponent<Recorder>();
    SceneObject& button = scene.Box("Button", 100, 100, 200, 200);
    button.AddComponent<Recorder>();
    scene.Box(button, "Icon", 50, 50, 50, 50); // no handler: bubbles to Button

    // The point lies on the icon, which covers 150 to 200 both ways. Button gets the events as the
    // nearest handler above it, and Back, although under the point too, gets none.
    scene.Tap({175, 175});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Button.enter", "Button.down", "Button.up", "Button.click", "Button.exit"}));
    g_events.clear();
    scene.Tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
    g_events.clear();
    scene.Tap({900, 900});
    EXPECT_TRUE(g_events.empty());
}

TEST_F(Events, ClickOnlyOnReleaseOverTheSameHandler)
{
    scene.Box("A", 0, 0, 100, 100).AddComponent<Recorder>();
    scene.Box("B", 200, 0, 100, 100).AddComponent<Recorder>();
    scene.events.SetDragThreshold(10);

    scene.Pointer(Type::Down, {50, 50});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.enter", "A.down"}));
    g_events.clear();
    // Slides over B while held: hover follows (as a finger sliding between keys).
    scene.Pointer(Type::Move, {250, 50});
    scene.Pointer(Type::Up, {250, 50});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.exit", "B.enter", "A.up", "B.exit"}));

    // Leaving and coming back before the release still clicks.
    g_events.clear();
    scene.Pointer(Type::Down, {50, 50});
    // At x 150 the pointer is in the gap between A, which ends at 100, and B, which starts at 200,
    // so A is left with nothing entered in its place.
    scene.Pointer(Type::Move, {150, 50});
    scene.Pointer(Type::Move, {60, 50});
    scene.Pointer(Type::Up, {60, 50});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.enter", "A.down", "A.exit", "A.enter", "A.up", "A.click", "A.exit"}));
}

TEST_F(Events, PointerMovingWithoutPressEntersAndExits)
{
    SceneObject& panel = scene.Box("Panel", 0, 0, 300, 300);
    panel.AddComponent<Recorder>();
    scene.Box(panel, "Key", 0, 0, 100, 100).AddComponent<Recorder>();
    // Entering reaches Key and then its ancestor Panel, because the pointer is inside both. Moving
    // to 200 leaves Key alone; Panel gets its exit once the pointer is off both.
    scene.Pointer(Type::Move, {50, 50});
    scene.Pointer(Type::Move, {200, 200});
    scene.Pointer(Type::Move, {900, 900});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Key.enter", "Panel.enter", "Key.exit", "Panel.exit"}));
}

TEST_F(Events, MasksAndPassThroughFadeGroupsLetThePointerThrough)
{
    scene.Box("Back", 0, 0, 1000, 1000).AddComponent<Recorder>();
    SceneObject& viewport = scene.Box("Viewport", 0, 0, 200, 200, false);
    // Cuts the 500 wide row to the mask's 200, so the tap at x 100 lands on the row and the one at
    // x 300 falls through to Back.
    viewport.AddComponent<RectMask>();
    scene.Box(viewport, "Row", 0, 100, 500, 50).AddComponent<Recorder>();
    SceneObject& overlay = scene.Box("Overlay", 0, 500, 1000, 500);
    overlay.AddComponent<Recorder>();
    FadeGroup& fade = overlay.AddComponent<FadeGroup>();

    scene.Tap({100, 120});
    scene.Tap({300, 120}); // the row's part outside the mask
    scene.Tap({300, 700});
    // The overlay is still drawn, but its whole group stops taking hits and the tap reaches Back.
    fade.SetBlocksRaycasts(false);
    scene.Tap({310, 700});
    fade.SetBlocksRaycasts(true);
    fade.SetAlpha(0.0f); // invisible still blocks
    scene.Tap({320, 700});
    std::vector<std::string> clicks;
    // Hover and press events are left out, as the clicks alone tell which element won each tap.
    for (const std::string& e : g_events)
        if (e.ends_with(".click"))
            clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row.click", "Back.click", "Overlay.click", "Back.click", "Overlay.click"}));

    // Raycast targets off: the graphic is drawn but not hit.
    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(scene.events.Raycast({320, 700})->name(), "Back");
}

TEST_F(Events, DragBeyondThresholdCancelsTheClick)
{
    SceneObject& list = scene.Box("List", 0, 0, 500, 500);
    list.AddComponent<Dragger>();
    // The item handles presses but no drags, so a drag that starts on it bubbles to the list while
    // the press stays with the item.
    scene.Box(list, "Item", 0, 0, 100, 100).AddComponent<Recorder>();

    // Small wobble: still a click, no drag.
    scene.Pointer(Type::Down, {50, 50});
    // Five units of travel stay under the threshold, so the release still counts as a click.
    scene.Pointer(Type::Move, {55, 50});
    scene.Pointer(Type::Up, {55, 50});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Item.enter", "Item.down", "Item.up", "Item.click", "Item.exit"}));

    g_events.clear();
    scene.Pointer(Type::Down, {50, 50});
    // Eight units are not enough to begin. The next sample is 20 from the press and starts the
    // drag with its own step of 70 - 58 = 12, reported to both begin and drag.
    scene.Pointer(Type::Move, {58, 50});
    scene.Pointer(Type::Move, {70, 50});
    scene.Pointer(Type::Move, {90, 50});
    scene.Pointer(Type::Up, {90, 50});
    scene.Frame();
    // The item gets its up before the drag begins, which ends the press early, so the real release
    // ends the drag and gives no click. That release is at the last position, hence the delta of
    // 0.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Item.enter", "Item.down", "Item.up", "List.begin(12)", "List.drag(12)",
                                                  "List.drag(20)", "List.end(0)", "Item.exit"}));
}

TEST_F(Events, SortingOrderDecidesWhatIsOnTopForInputToo)
{
    SceneObject& popup = scene.Box("Popup", 0, 0, 200, 200);
    popup.AddComponent<Recorder>();
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.SetOverrideSorting(true);
    popupCanvas.SetSortingOrder(10);
    scene.Box("Later", 0, 0, 200, 200).AddComponent<Recorder>(); // later in the hierarchy, lower in sorting
    scene.Tap({100, 100});
    // Below the scene's canvas, the popup loses the same point to Later.
    popupCanvas.SetSortingOrder(-1);
    scene.Tap({100, 100});
    std::vector<std::string> clicks;
    for (const std::string& e : g_events)
        if (e.ends_with(".click"))
            clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup.click", "Later.click"}));
}

TEST(EventsOnScaledCanvas, HitsFollowTheCanvasScale)
{
    UiScene scene(610, 1084); // half the reference size: one canvas unit is half a pixel
    scene.Box("Button", 100, 100, 200, 200);
    // In pixels the button covers 50 to 150, so 60 hits and 160 misses. Taking the point as canvas
    // units would give the opposite in both checks.
    EXPECT_EQ(scene.events.Raycast({60, 60})->name(), "Button");
    EXPECT_EQ(scene.events.Raycast({160, 160}), nullptr);
}

TEST_F(Events, RaycastAllListsEverythingUnderThePointNearestFirst)
{
    SceneObject& a = scene.Box("A", 0, 0, 300, 300);
    scene.Box(a, "B", 0, 0, 200, 200);
    scene.Box("C", 100, 100, 50, 50);
    scene.Box("Elsewhere", 500, 500, 50, 50);
    std::vector<std::string> names;
    // C comes first as a later sibling drawn over A and all its children, then B, which is drawn
    // over its parent.
    for (SceneObject* hit : scene.events.RaycastAll({120, 120}))
        names.push_back(hit->name());
    EXPECT_EQ(names, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(Events, DestroyedElementsGetNothingMore)
{
    SceneObject& a = scene.Box("A", 0, 0, 100, 100);
    a.AddComponent<Recorder>();
    scene.Pointer(Type::Down, {50, 50});
    scene.Frame();
    scene.runtime.Destroy(a);
    // Runs the destruction to its end before the release is queued; A must then get neither up nor
    // exit.
    scene.Frame();
    scene.Pointer(Type::Up, {50, 50});
    scene.Frame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"A.enter", "A.down"}));
    EXPECT_EQ(scene.events.hovered(), nullptr);

    // A click handler that destroys the element at once, in the middle of the sequence.
    g_events.clear();
    SceneObject& b = scene.Box("B", 0, 0, 100, 100);
    // Destroyed between the click and the exit a tap would otherwise end with, so the log stops at
    // the click.
    b.AddComponent<Recorder>().onClick = [&](const PointerEventData&) { scene.runtime.DestroyImmediate(b); };
    scene.Tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"B.enter", "B.down", "B.up", "B.click"}));
    EXPECT_EQ(scene.runtime.Find("Canvas/B"), nullptr);

    // Gone as soon as the pointer reaches it, along with a second handler on it and its parent.
    g_events.clear();
    SceneObject& parent = scene.Box("Parent", 0, 0, 100, 100);
    parent.AddComponent<Recorder>();
    SceneObject& c = scene.Box(parent, "C", 0, 0, 100, 100);
    // The first handler to hear of the pointer removes the parent and C with it. One enter in the
    // log means that the second recorder on C, the parent and the press that follows were all
    // skipped.
    c.AddComponent<Recorder>().onEnter = [&] { scene.runtime.DestroyImmediate(parent); };
    c.AddComponent<Recorder>();
    scene.Tap({50, 50});
    EXPECT_EQ(g_events, (std::vector<std::string>{"C.enter"}));
    EXPECT_EQ(scene.events.hovered(), nullptr);
}

TEST_F(Events, InactiveOrDisabledHandlersAreSkipped)
{
    SceneObject& back = scene.Box("Back", 0, 0, 400, 400);
    back.AddComponent<Recorder>();
    SceneObject& front = scene.Box(back, "Front", 0, 0, 100, 100);
    Recorder& frontRecorder = front.AddComponent<Recorder>();
    // Turns off the handler and leaves the image, so Front is still what the pointer hits.
    frontRecorder.SetEnabled(false);
    scene.Tap({50, 50}); // Front's image still blocks, but the event bubbles to Back
    EXPECT_EQ(g_events, (std::vector<std::string>{"Back.enter", "Back.down", "Back.up", "Back.click", "Back.exit"}));
}

} // namespace
