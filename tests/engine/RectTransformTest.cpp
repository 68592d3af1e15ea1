/*
 * Checks how a RectTransform turns anchors, pivot, offsets, scale and rotation into world-space
 * rectangles. Each test starts from a fresh Runtime holding a 1000 x 500 root, hangs children
 * under it, sets layout values and compares the bounds with numbers worked out by hand. Two of the
 * tests change the parent's size, or swap the parent itself, after the bounds have been read, so a
 * result kept from the earlier query would fail.
 */
#include "engine/Runtime.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Compares with a tolerance because scale and rotation go through float arithmetic that need not
// land on exact values.
void ExpectRect(const Rect& actual, const Rect& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct RectTransforms : ::testing::Test {
    Runtime runtime;
    // Initialised from runtime, so it has to stay declared after it.
    SceneObject& root = runtime.CreateObject("Root");
    RectTransforms()
    {
        // A 1000 x 500 parent with its lower-left corner at the origin.
        root.rectTransform().SetPivot({0, 0});
        root.rectTransform().SetSizeDelta({1000, 500});
    }
    // Each call creates another object under root, so a test keeps the reference it gets.
    RectTransform& Child() { return root.CreateChild("Child").rectTransform(); }
};

// world is the lower-left corner followed by the size. TopRightMovedIn has its pivot at (1000 -
// 10, 500 - 20) = (990, 480), which is the rect's top right, so the corner is (890, 430).
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;
};

class Anchoring : public RectTransforms, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, PlacesTheRectangleInItsParent)
{
    const AnchorCase c = GetParam();
    RectTransform& child = Child();
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.anchoredPosition);
    child.SetSizeDelta(c.sizeDelta);
    ExpectRect(child.WorldBounds(), c.world);
}

// sizeDelta is added to the span between the anchors. Equal anchors span nothing, so it is the
// size itself; anchors at 0.25 and 0.75 span 250 to 750, so a delta of 0 gives a width of 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, Anchoring,
    ::testing::Values(
        AnchorCase{"CentredAnchorsAndPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
        AnchorCase{"TopRightMovedIn", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {890, 430, 100, 50}},
        AnchorCase{"BottomLeftAnchorCentredPivot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        // shrunk by 40
        AnchorCase{"StretchedAcrossTheTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 60}, {20, 440, 960, 60}},
        // the pivot does not move a stretched rect
        AnchorCase{"StretchedBothWaysPivotOffCentre", {0.25f, 0}, {0.75f, 1}, {0, 0}, {5, 0}, {0, 0}, {255, 0, 500, 500}}),
    CaseName());

TEST_F(RectTransforms, StretchedOffsetsRoundTrip)
{
    RectTransform& child = Child();
    // Offsets count from the parent's corners: 1000 - 10 - 30 = 960 wide and 500 - 20 - 40 = 440
    // high.
    child.Stretch({10, 20}, {-30, -40});
    ExpectRect(child.WorldBounds(), {10, 20, 960, 440});
    EXPECT_EQ(child.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.offsetMax(), Vector2(-30, -40));
    // Moving one edge leaves the other where it was.
    child.SetOffsetMax({0, 0});
    ExpectRect(child.WorldBounds(), {10, 20, 990, 480});
    // The child follows its parent's size.
    root.rectTransform().SetSizeDelta({500, 500});
    ExpectRect(child.WorldBounds(), {10, 20, 490, 480});
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(child.rect().width, 100.0f, 1e-4f);
}

TEST_F(RectTransforms, NestedScaleAndRotationCompose)
{
    root.rectTransform().SetLocalScale({2, 2, 1});
    RectTransform& child = Child();
    child.Place({0, 0}, {100, 50}, {100, 0});
    child.SetPivot({0, 0});
    // Parent scale doubles both the offset and the size.
    ExpectRect(child.WorldBounds(), {200, 0, 200, 100});
    EXPECT_NEAR(child.lossyScale().x, 2.0f, 1e-5f);

    RectTransform& grandchild = child.gameObject().CreateChild("Grandchild").rectTransform();
    grandchild.Place({0, 0}, {10, 10});
    // The world scale is 2 * 0.5 = 1, so the square measures 10 x 10 in the world.
    grandchild.SetLocalScale({0.5f, 0.5f, 1});
    grandchild.SetLocalRotation(90);
    // Pivot at the corner: a quarter turn swings the square to the left of the pivot.
    ExpectRect(grandchild.WorldBounds(), {190, 0, 10, 10});
    EXPECT_FLOAT_EQ(grandchild.worldRotation(), 90.0f);

    // World positions set through the chain come back unchanged.
    grandchild.SetPosition({250, 60});
    EXPECT_NEAR(grandchild.position().x, 250.0f, 1e-3f);
    EXPECT_NEAR(grandchild.position().y, 60.0f, 1e-3f);
    // Turned about (250, 60), the square covers x 240 to 250 and y 60 to 70.
    EXPECT_TRUE(grandchild.ContainsWorldPoint({248, 62}));
    EXPECT_FALSE(grandchild.ContainsWorldPoint({252, 62}));
    // A zero scale leaves no area, so not even the pivot's own position counts as inside.
    grandchild.SetLocalScale({0, 0, 1});
    EXPECT_FALSE(grandchild.ContainsWorldPoint({250, 60}));
}

TEST_F(RectTransforms, CachesFollowReparenting)
{
    RectTransform& child = Child();
    child.Place({1, 1}, {10, 10});
    ExpectRect(child.WorldBounds(), {990, 490, 10, 10});
    SceneObject& other = runtime.CreateObject("Other");
    other.rectTransform().Place({0, 0}, {100, 100}, {5000, 0});
    other.rectTransform().SetPivot({0, 0});
    // The anchors are kept, not the world position: other's top right corner is (5100, 100), and
    // 10 off each way gives (5090, 90).
    child.gameObject().SetParent(&other);
    ExpectRect(child.WorldBounds(), {5090, 90, 10, 10});
}

} // namespace
