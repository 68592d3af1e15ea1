/*
 * Drives a scroll view with pointer events and a simulated clock and checks where its content ends
 * up. MakeContent installs the content, Drag plays a press, some moves and a release with a frame
 * after each, and Frames lets gliding, springing back or page turning run on. Time moves only
 * through Frame, so speeds depend on how many frames a drag is spread over. Paging builds on the
 * same fixture with four pages side by side.
 */
#include "UiScene.h"

#include "engine/SimulatedClock.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace Engine;
using Type = PointerEvent::Type;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scrolling : ::testing::Test {
    UiScene scene;
    // The order of these members matters: the box is made in `scene`, and the view is added to the
    // box.
    SceneObject& viewportObject = scene.Box("Viewport", 0, 0, 300, 200);
    ScrollView& view = viewportObject.AddComponent<ScrollView>();
    RectTransform* content = nullptr;

    Scrolling() { viewportObject.AddComponent<RectMask>(); }

    // Content anchored to the viewport's top-left corner.
    void MakeContent(Vector2 size)
    {
        // Anchored and pivoted at the top left, the content's anchored position is the scroll
        // offset itself: (0, 0) at the start, y rising as lower parts come into view, x falling as
        // one moves right.
        SceneObject& object = viewportObject.CreateChild("Content");
        content = &object.rectTransform();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta(size);
        view.SetContent(content);
    }
    void Frame()
    {
        // The clock moves first, so that the frame sees the time that has passed.
        scene.runtime.simulatedClock()->Advance(kFrame);
        scene.Frame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // Drags from `from` by `by` in `steps` frames, then holds still for `hold` frames before releasing.
    void Drag(Vector2 from, Vector2 by, int steps, int hold = 0)
    {
        // The press gets a frame of its own, before any movement.
        scene.Pointer(Type::Down, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            scene.Pointer(Type::Move, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        // Holding still lets the speed of the drag die away before the release, which separates a
        // slow drag from a flick.
        Frames(hold);
        scene.Pointer(Type::Up, from + by);
        Frame();
    }
};

TEST_F(Scrolling, NormalisedPositionMapsToTheHiddenLength)
{
    MakeContent({300, 1000});
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f); // top shown
    view.SetVerticalNormalizedPosition(0.0f);
    // The hidden length is 1000 - 200 = 800. Position 1 is the top, so y is (1 - position) x 800:
    // 800 at 0 and 600 at 0.25.
    EXPECT_NEAR(content->anchoredPosition().y, 800.0f, 1e-3f);
    view.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.25f, 1e-5f);
    // The content is as wide as the view: nothing to scroll sideways.
    EXPECT_FLOAT_EQ(view.horizontalNormalizedPosition(), 0.0f);

    std::vector<float> reported;
    // The subscription is kept in a variable for as long as reports are wanted. Setting both axes
    // at once gives one report, not two.
    const Subscription reporting = view.onValueChanged.Subscribe([&](Vector2 p) { reported.push_back(p.y); });
    view.SetNormalizedPosition({0.0f, 0.5f});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 0.5f, 1e-5f);
}

TEST_F(Scrolling, DragMovesTheContentWithThePointer)
{
    MakeContent({300, 1000});
    // Without inertia the content stops at the release, so the offset can be compared with the
    // pointer's path.
    view.SetInertia(false);
    Drag({100, 100}, {0, 100}, 10);
    // The drag begins once past the threshold, so all of the movement after it counts.
    EXPECT_NEAR(content->anchoredPosition().y, 90.0f, 1e-2f);
    EXPECT_FALSE(view.dragging());
    Frames(30);
    EXPECT_NEAR(content->anchoredPosition().y, 90.0f, 1e-2f);

    // Not vertical: it stays put.
    view.SetDirections(true, false);
    Drag({100, 100}, {0, 100}, 10);
    EXPECT_NEAR(content->anchoredPosition().y, 90.0f, 1e-2f);
}

TEST_F(Scrolling, OverscrollStretchesThenSpringsBack)
{
    MakeContent({300, 1000});
    scene.Pointer(Type::Down, {100, 150});
    Frame();
    // This first move only starts the drag, so that the next one counts with its full 100.
    scene.Pointer(Type::Move, {100, 140});
    Frame();
    scene.Pointer(Type::Move, {100, 40}); // pulls the top 100 down, past the edge
    Frame();
    const float stretched = content->anchoredPosition().y;
    EXPECT_LT(stretched, -40.0f);
    EXPECT_GT(stretched, -50.0f); // rubber band: well under the 100 pulled
    scene.Pointer(Type::Up, {100, 40});
    Frame();
    Frames(60);
    // The position only has to come close to the edge, but the speed must end at exactly zero, so
    // the spring has truly stopped.
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(view.velocity(), Vector2{});
}

TEST_F(Scrolling, ReleasedWhileMovingItGlidesToAStopInsideTheBounds)
{
    MakeContent({300, 1000});
    Drag({100, 20}, {0, 150}, 5);
    // Read after the release, so any further movement comes from the glide and not from the
    // pointer.
    const float released = content->anchoredPosition().y;
    Frame();
    EXPECT_GT(view.velocity().y, 0.0f);
    Frames(5);
    EXPECT_GT(content->anchoredPosition().y, released);
    // 600 frames are ten simulated seconds, enough for the glide to run out. The bounds are 0 and
    // 800, with half a unit of slack.
    Frames(600);
    EXPECT_EQ(view.velocity(), Vector2{});
    const float rest = content->anchoredPosition().y;
    EXPECT_GE(rest, -0.5f);
    EXPECT_LE(rest, 800.5f);

    // A press on a gliding list stops it where it is.
    view.SetVerticalNormalizedPosition(1.0f);
    Drag({100, 20}, {0, 150}, 5);
    Frames(3);
    ASSERT_GT(view.velocity().y, 0.0f);
    scene.Pointer(Type::Down, {100, 100});
    Frame();
    const float stopped = content->anchoredPosition().y;
    Frames(10);
    // Compared exactly: while the finger rests on it, the list may not creep at all.
    EXPECT_EQ(content->anchoredPosition().y, stopped);
    scene.Pointer(Type::Up, {100, 100});
    Frame();
}

TEST_F(Scrolling, ClampedMovementNeverLeavesTheBounds)
{
    MakeContent({300, 1000});
    view.SetMovementType(ScrollView::MovementType::Clamped);
    Drag({100, 150}, {0, -100}, 5);
    // The top is already shown, so pulling down moves nothing, without the stretch of the elastic
    // case above.
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
    Drag({100, 20}, {0, 150}, 3);
    Frames(600);
    const float rest = content->anchoredPosition().y;
    EXPECT_GE(rest, -0.5f);
    EXPECT_LE(rest, 800.5f);
}

struct Paging : Scrolling {
    std::vector<int> pages;
    Subscription paging;
    Paging()
    {
        // Four pages of 300 make up the 1200. The content and pages are in place before paging is
        // switched on, and the listener comes last, so `pages` starts out empty.
        MakeContent({1200, 200});
        for (int i = 0; i < 4; ++i)
            scene.Box(content->gameObject(), "Page" + std::to_string(i), 300.0f * static_cast<float>(i), 0, 300, 200, false);
        view.SetPager(true);
        paging = view.onPageChanged.Subscribe([this](int page) { pages.push_back(page); });
    }
};

TEST_F(Paging, SnapsToTheNearestPageOnRelease)
{
    EXPECT_EQ(view.pageCount(), 4);
    EXPECT_EQ(view.currentPage(), 0);
    // A slow, short drag falls back to page 0.
    Drag({250, 100}, {-120, 0}, 20, 20);
    // The content moves by no more than 120, less than half a page of 300, and after the hold
    // there is no speed left to turn the page.
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
    EXPECT_TRUE(pages.empty());
    // A slow drag past half a page lands on page 1.
    Drag({250, 100}, {-170, 0}, 20, 20);
    // The new page is reported at the release already, before the content has finished sliding to
    // it.
    EXPECT_EQ(pages, std::vector<int>{1});
    Frames(60);
    EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 0.01f);
    EXPECT_EQ(view.currentPage(), 1);
    // The hidden width is 1200 - 300 = 900, and page 1 lies 300 into it.
    EXPECT_NEAR(view.horizontalNormalizedPosition(), 1.0f / 3.0f, 1e-4f);
}

TEST_F(Paging, FlickTurnsOnePage)
{
    view.SetPage(2, false);
    EXPECT_EQ(pages, std::vector<int>{2});
    // At 25 a frame, 100 in all, this covers less than half a page, so it is the speed that turns
    // it.
    Drag({150, 100}, {100, 0}, 4); // short and fast, to the right: back one page
    Frames(60);
    EXPECT_EQ(pages, (std::vector<int>{2, 1}));
    EXPECT_NEAR(content->anchoredPosition().x, -300.0f, 0.01f);
    // No page past the last.
    view.SetPage(3, true);
    Frames(60);
    Drag({150, 100}, {-100, 0}, 4);
    Frames(60);
    EXPECT_EQ(view.currentPage(), 3);
    EXPECT_NEAR(content->anchoredPosition().x, -900.0f, 0.01f);
}

TEST_F(Scrolling, CopiesScrollTheirOwnContent)
{
    MakeContent({300, 1000});
    // The copied view must refer to the content inside its own copy. If it still pointed at the
    // original's, the last check would see the original scroll.
    SceneObject& copy = Engine::TemplateLibrary::Of(scene.runtime).Instantiate(viewportObject, scene.canvasObject);
    auto* copiedView = copy.GetComponent<ScrollView>();
    ASSERT_NE(copiedView->content(), nullptr);
    EXPECT_EQ(&copiedView->content()->gameObject(), copy.Find("Content"));
    copiedView->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
}

} // namespace
