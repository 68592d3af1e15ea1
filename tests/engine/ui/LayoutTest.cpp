/*
 * Checks that layout groups, layout elements and size fitters give their children the right
 * rectangles, and that later edits are picked up. Tests build boxes in a UiScene, set up the
 * groups, run a frame so that the LayoutSystem added by the fixture does its work, then compare
 * world bounds. One test calls LayoutRebuilder directly instead and needs no frame. Coordinates
 * grow upwards from the lower-left corner, so a column filled from the top has its first child at
 * the largest y.
 */
#include "UiScene.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct Layout : ::testing::Test {
    UiScene scene;
    // Layout runs as a system of the runtime, so it has to be added before the first frame;
    // without it the boxes would stay where they were created.
    Layout() { scene.runtime.AddSystem(std::make_unique<LayoutSystem>(scene.runtime)); }

    // World bounds relative to the canvas (which sits at the origin, scale 1).
    static Rect Bounds(SceneObject& object) { return object.rectTransform().WorldBounds(); }
    // Compares with a small tolerance, as positions come out of float sums, and names the object
    // so that a failure in a test with several boxes can be placed.
    static void Expect(SceneObject& object, Rect expected)
    {
        const Rect r = Bounds(object);
        EXPECT_NEAR(r.x, expected.x, 1e-3f) << object.name();
        EXPECT_NEAR(r.y, expected.y, 1e-3f) << object.name();
        EXPECT_NEAR(r.width, expected.width, 1e-3f) << object.name();
        EXPECT_NEAR(r.height, expected.height, 1e-3f) << object.name();
    }
};

TEST_F(Layout, ColumnPlacesChildrenTopDownInsidePadding)
{
    SceneObject& column = scene.Box("Column", 0, 0, 300, 1000, false);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    // In the order left, right, top, bottom, as the expected bounds show: x starts at 10, the
    // width loses 10 + 20, and the first child hangs 30 below the top.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    group.SetChildControlSize(true, false);
    group.SetChildForceExpand(true, false);
    SceneObject& a = scene.Box(column, "A", 0, 0, 50, 100);
    SceneObject& hidden = scene.Box(column, "Hidden", 0, 0, 50, 100);
    // An inactive child takes neither its height nor a gap: B sits at 1000 - 30 - 100 - 5 - 200 =
    // 665. Once it is active, B moves down by 100 + 5 to 560.
    hidden.SetActive(false);
    SceneObject& b = scene.Box(column, "B", 0, 0, 80, 200);
    SceneObject& loose = scene.Box(column, "Loose", 7, 7, 10, 10);
    loose.AddComponent<LayoutElement>().SetIgnoreLayout(true);

    scene.Frame();
    // Width controlled: the inner width (300 - 10 - 20); heights kept.
    Expect(a, {10, 1000 - 30 - 100, 270, 100});
    Expect(b, {10, 1000 - 30 - 100 - 5 - 200, 270, 200});
    Expect(loose, {7, 7, 10, 10});
    // Axis 1 is the vertical one: both paddings, the two laid-out children and the single gap
    // between them. The loose child adds nothing.
    EXPECT_FLOAT_EQ(group.GetLayoutSizes(1).preferred, 30 + 100 + 5 + 200 + 40);

    hidden.SetActive(true);
    scene.Frame();
    Expect(b, {10, 1000 - 30 - 100 - 5 - 100 - 5 - 200, 270, 200});
}

struct AlignCase {
    const char* name;
    TextAnchor alignment;
    Vector2 firstChild; // lower-left corner of the first of two 100 x 50 children in a 400 x 400 row
};

class RowAlignment : public Layout, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RowAlignment, SpareRoomFollowsChildAlignment)
{
    SceneObject& row = scene.Box("Row", 0, 0, 400, 400, false);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    group.SetChildAlignment(GetParam().alignment);
    SceneObject& first = scene.Box(row, "First", 0, 0, 100, 50);
    SceneObject& second = scene.Box(row, "Second", 0, 0, 100, 50);
    // Lays the row out at once, so the bounds can be read without running a frame.
    LayoutRebuilder::ForceRebuild(row.rectTransform());
    const Vector2 at = GetParam().firstChild;
    Expect(first, {at.x, at.y, 100, 50});
    Expect(second, {at.x + 100, at.y, 100, 50});
}

// The two children leave 400 - 200 = 200 spare across and 400 - 50 = 350 upwards. The middle case
// gets half of each, 100 and 175; the lower right gets all 200 across and sits on the floor at 0.
INSTANTIATE_TEST_SUITE_P(Anchors, RowAlignment,
                         ::testing::Values(AlignCase{"UpperLeft", TextAnchor::UpperLeft, {0, 350}},
                                           AlignCase{"MiddleCenter", TextAnchor::MiddleCenter, {100, 175}},
                                           AlignCase{"LowerRight", TextAnchor::LowerRight, {200, 0}}),
                         CaseName());

TEST_F(Layout, ControlledSizesShareSpareRoomByFlexibility)
{
    SceneObject& row = scene.Box("Row", 0, 0, 600, 100, false);
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // Nothing is stretched across by force, so spare width goes only to children that ask for it
    // through their flexible size.
    group.SetChildForceExpand(false, true);
    SceneObject& fixed = scene.Box(row, "Fixed", 0, 0, 1, 1);
    fixed.AddComponent<LayoutElement>().SetPreferredSize(0, 100);
    SceneObject& one = scene.Box(row, "One", 0, 0, 1, 1);
    one.AddComponent<LayoutElement>().SetFlexibleSize(0, 1);
    SceneObject& two = scene.Box(row, "Two", 0, 0, 1, 1);
    auto& twoElement = two.AddComponent<LayoutElement>();
    twoElement.SetFlexibleSize(0, 2);
    twoElement.SetPreferredSize(0, 50);
    scene.Frame();
    // 600 - 150 preferred = 450 spare, split 1:2.
    Expect(fixed, {0, 0, 100, 100});
    // One has no preferred width and gets just its third, 150. Two gets its preferred 50 plus 300,
    // which is 350, and Fixed keeps 100, so the three fill the 600 exactly.
    Expect(one, {100, 0, 150, 100});
    Expect(two, {250, 0, 350, 100});

    // Too little room: sizes go from preferred towards minimum.
    twoElement.SetMinSize(0, 20);
    row.rectTransform().SetSizeDelta({75, 100});
    scene.Frame();
    // min total 20, preferred 150: 75 is halfway between 20 and ... (75-20)/(150-20)
    const float t = (75.0f - 20.0f) / 130.0f;
    // Here t is 55 / 130, about 0.423. Fixed gets about 42.3 and Two 20 + 12.7 = 32.7, together
    // the 75 available; One, with neither a minimum nor a preferred width, gets nothing.
    EXPECT_NEAR(Bounds(fixed).width, 100 * t, 1e-3f);
    EXPECT_NEAR(Bounds(two).width, 20 + 30 * t, 1e-3f);
}

TEST_F(Layout, FitterSizesContentToItsLabelsAndGroup)
{
    SceneObject& content = scene.Box("Content", 0, 0, 500, 10, false);
    content.rectTransform().SetPivot({0, 1});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpand(true, false);
    // Only the height follows the content. The width stays at 500 and is handed down to the
    // labels, which matters because the height of a wrapping label depends on it.
    content.AddComponent<ContentSizeFitter>().SetFit(ContentSizeFitter::FitMode::Unconstrained,
                                                     ContentSizeFitter::FitMode::PreferredSize);
    Label* labels[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = &scene.Box(content, "Line" + std::to_string(i), 0, 0, 10, 10, false).AddComponent<Label>();
        labels[i]->SetFontSize(10);
        labels[i]->SetText("x");
    }
    scene.Frame();
    // The boxes were made 10 high, so 36 shows that the labels' own line height of 12 is used and
    // that the fitter then takes over the group's total.
    EXPECT_NEAR(content.rectTransform().rect().height, 3 * 12.0f, 1e-3f);
    EXPECT_NEAR(labels[0]->rectTransform().rect().width, 500.0f, 1e-3f);

    // A label that wraps to two lines grows the content at the next frame.
    labels[1]->SetWordWrap(true);
    // Each word is 600 wide, more than the 500 available, and is not split, so the label needs two
    // lines: 12 + 24 + 12 = 48.
    labels[1]->SetText(std::string(100, 'w') + " " + std::string(100, 'w'));
    scene.Frame();
    EXPECT_NEAR(content.rectTransform().rect().height, 4 * 12.0f, 1e-3f);
}

TEST_F(Layout, UnchangedGroupsAreLeftAlone)
{
    SceneObject& column = scene.Box("Column", 0, 0, 100, 400, false);
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.SetChildControlSize(false, false);
    SceneObject& a = scene.Box(column, "A", 0, 0, 100, 100);
    SceneObject& other = scene.Box("Other", 500, 0, 10, 10);
    scene.Frame();
    Expect(a, {0, 300, 100, 100});

    // An edit the group does not read (and an unrelated change elsewhere) does not relayout it...
    a.rectTransform().SetAnchoredPosition({0, -150});
    other.rectTransform().SetLocalScale({2, 2, 1});
    scene.Frame();
    Expect(a, {0, 250, 100, 100}); // stays where it was put
    // ...one it reads does.
    a.rectTransform().SetSizeDelta({100, 120});
    scene.Frame();
    Expect(a, {0, 280, 100, 120});
}

TEST_F(Layout, NestedGroupChangesReachTheOuterGroup)
{
    SceneObject& column = scene.Box("Column", 0, 0, 400, 1000, false);
    auto& outer = column.AddComponent<VerticalLayoutGroup>();
    outer.SetChildForceExpand(false, false);
    SceneObject* rows[2];
    SceneObject* cells[2];
    for (int i = 0; i < 2; ++i) {
        rows[i] = &scene.Box(column, "Row" + std::to_string(i), 0, 0, 10, 10, false);
        auto& inner = rows[i]->AddComponent<HorizontalLayoutGroup>();
        inner.SetChildControlSize(false, false);
        inner.SetChildForceExpand(false, false);
        cells[i] = &scene.Box(*rows[i], "Cell", 0, 0, 50, 40);
    }
    // The rows start at 10 x 10 and take the 50 x 40 of their cells, since the outer group sizes
    // them by what the inner groups report.
    scene.Frame();
    Expect(*rows[0], {0, 960, 50, 40});
    Expect(*rows[1], {0, 920, 50, 40});

    // A cell growing inside the first row makes the row taller, which moves the second row.
    cells[0]->rectTransform().SetSizeDelta({60, 100});
    scene.Frame();
    Expect(*rows[0], {0, 900, 60, 100});
    Expect(*rows[1], {0, 860, 50, 40});
}

TEST_F(Layout, LayoutSystemRefitsCanvasesAfterResize)
{
    // Nothing is called on the canvas itself; the next frame has to bring its scale factor in line
    // with the new screen size.
    scene.runtime.screen().SetSize(610, 1084);
    scene.Frame();
    EXPECT_NEAR(scene.canvas->scaleFactor(), 0.5f, 1e-5f);
}

} // namespace
