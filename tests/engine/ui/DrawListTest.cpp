/*
 * Builds draw lists from small hierarchies and checks which graphics get in, in what order, and
 * with what fade and clip. Entries run from back to front: canvases that sort on their own are
 * ordered by their sorting order, and inside each the hierarchy decides. Fades and masks gather on
 * the way down from ancestors to the entry. The hit test reads the same list, so clipped parts
 * cannot be hit either.
 */
#include "UiScene.h"

#include "engine/ui/DrawList.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Builds a fresh list on each call, so changes made to the scene between two calls show up in the
// names, which come back in drawing order.
std::vector<std::string> Names(Runtime& runtime)
{
    DrawList list;
    list.Build(runtime);
    std::vector<std::string> names;
    for (const DrawEntry& entry : list.entries())
        names.push_back(entry.object->name());
    return names;
}

TEST(DrawList, FollowsHierarchyThenSortingOrder)
{
    UiScene scene;
    SceneObject& a = scene.Box("A", 0, 0, 10, 10);
    scene.Box(a, "A1", 0, 0, 5, 5);
    SceneObject& popup = scene.Box("Popup", 0, 0, 10, 10);
    // Overriding takes the popup and its child out of their place before B and puts them after
    // everything of a lower order.
    popup.AddComponent<Canvas>().SetOverrideSorting(true);
    popup.GetComponent<Canvas>()->SetSortingOrder(5);
    scene.Box(popup, "PopupChild", 0, 0, 5, 5);
    scene.Box("B", 0, 0, 10, 10);
    // A nested canvas without override draws with its parent, in place.
    SceneObject& inline_ = scene.Box("Inline", 0, 0, 10, 10);
    // The 99 has no effect without the override, which is why Inline stays right behind B.
    inline_.AddComponent<Canvas>().SetSortingOrder(99);

    // A second root canvas below the first in sorting order.
    SceneObject& back = scene.runtime.CreateObject("Back");
    back.AddComponent<Canvas>().SetSortingOrder(-1);
    scene.Box(back, "BackChild", 0, 0, 5, 5);
    // Same order as the first canvas: hierarchy order decides.
    SceneObject& tie = scene.runtime.CreateObject("Tie");
    tie.AddComponent<Canvas>();
    scene.Box(tie, "TieChild", 0, 0, 5, 5);

    EXPECT_EQ(Names(scene.runtime),
              (std::vector<std::string>{"BackChild", "A", "A1", "B", "Inline", "TieChild", "Popup", "PopupChild"}));

    // At -5 the popup sorts below even the Back root at -1, so nesting under another canvas does
    // not hold it there.
    popup.GetComponent<Canvas>()->SetSortingOrder(-5);
    EXPECT_EQ(Names(scene.runtime).front(), "Popup");
    popup.SetActive(false);
    EXPECT_EQ(Names(scene.runtime).front(), "BackChild");
}

TEST(DrawList, LeavesOutWhatIsNotShown)
{
    UiScene scene;
    scene.Box("Shown", 0, 0, 10, 10);
    scene.Box("Inactive", 0, 0, 10, 10).SetActive(false);
    // Here the object stays active and its graphic alone is off, which is enough to leave it out.
    scene.Box("Disabled", 0, 0, 10, 10).GetComponent<Image>()->SetEnabled(false);
    // This one has an enabled image but no canvas above it.
    SceneObject& loose = scene.runtime.CreateObject("NoCanvas");
    loose.AddComponent<Image>();
    SceneObject& hiddenCanvas = scene.Box("HiddenCanvas", 0, 0, 10, 10, false);
    // Switching off a nested canvas does not hide what lies under it: the child is still expected
    // in the list.
    hiddenCanvas.AddComponent<Canvas>().SetEnabled(false);
    scene.Box(hiddenCanvas, "UnderHiddenCanvas", 0, 0, 10, 10);
    EXPECT_EQ(Names(scene.runtime), (std::vector<std::string>{"Shown", "UnderHiddenCanvas"}));
}

TEST(DrawList, FadeGroupsMultiplyAlpha)
{
    UiScene scene;
    SceneObject& outer = scene.Box("Outer", 0, 0, 100, 100, false);
    outer.AddComponent<FadeGroup>().SetAlpha(0.5f);
    SceneObject& inner = scene.Box(outer, "Inner", 0, 0, 50, 50);
    // A group counts for the graphic on its own object too, so Inner gets 0.5 x 0.5 = 0.25 as its
    // fade and 0.8 x 0.25 = 0.2 as its alpha. Red stays at 1.
    inner.AddComponent<FadeGroup>().SetAlpha(0.5f);
    inner.GetComponent<Image>()->SetColor(Color(1, 0, 0, 0.8f));
    Label& text = scene.Box(inner, "Text", 0, 0, 50, 50, false).AddComponent<Label>();
    text.SetText("x");

    DrawList list;
    list.Build(scene.runtime);
    // Stops the test on a wrong count, since the entries are indexed below.
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_FLOAT_EQ(list.entries()[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(list.entries()[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(list.entries()[0].fade, 0.25f);
    EXPECT_EQ(list.entries()[1].label, &text);
    EXPECT_EQ(list.entries()[1].image, nullptr);
}

TEST(DrawList, MasksClipDescendantsAndDropWhatFallsOutside)
{
    UiScene scene;
    SceneObject& viewport = scene.Box("Viewport", 100, 100, 200, 200);
    // The first padding value moves the left edge in, so the mask spans x 110 to 300 and y 100 to
    // 300.
    viewport.AddComponent<RectMask>().SetPadding({10, 0, 0, 0});
    scene.Box(viewport, "Inside", 50, 50, 20, 20);
    // Positions are relative to the viewport, so this box covers x 280 to 320 and crosses the
    // mask's right edge at 300. The next one starts at 400 and is dropped whole.
    scene.Box(viewport, "Straddling", 180, 50, 40, 20);
    scene.Box(viewport, "Outside", 300, 50, 20, 20);
    SceneObject& nested = scene.Box(viewport, "Nested", 0, 0, 50, 50);
    nested.AddComponent<RectMask>();
    scene.Box(nested, "Deep", 40, 40, 50, 50);

    DrawList list;
    list.Build(scene.runtime);
    std::vector<std::string> names;
    for (const DrawEntry& entry : list.entries())
        names.push_back(entry.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Viewport", "Inside", "Straddling", "Nested", "Deep"}));
    const Rect mask(110, 100, 190, 200);
    // The mask's own object is clipped by it as well.
    EXPECT_EQ(list.entries()[0].clip, mask);
    EXPECT_TRUE(list.entries()[2].clipped);
    // The nested mask intersects with the outer one.
    EXPECT_EQ(list.entries()[4].clip, Rect(110, 100, 40, 50));

    // Hits are clipped too: the straddling box's part outside the mask is not reachable.
    EXPECT_EQ(list.HitTest({290, 160})->object->name(), "Straddling");
    // Still inside the box, which ends at 320, but past the mask's edge, and nothing lies behind
    // to take the hit.
    EXPECT_EQ(list.HitTest({310, 160}), nullptr);
    EXPECT_EQ(list.HitTest({105, 120}), nullptr); // inside the padding
}

} // namespace
