/*
 * Checks helpers that change one part of a transform and leave the rest alone: position, size,
 * scale, snapping to a grid, and copying one object's placement to another. Given a rect
 * transform, SetX and SetY act on the anchored position; given a scene object, they act on the
 * world position, with separate setters for the local one. The tests for positions use a child
 * under a transformed parent, so a helper that mixed up the two spaces would fail.
 */
#include "game/ui/TransformExtension.h"

#include "engine/Runtime.h"

#include <gtest/gtest.h>

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// World values pass through the parent's rotation and scale and back, so float rounding rules out
// exact comparison.
void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A child under a moved, scaled and turned parent, so world and local values differ.
struct Nested {
    // The quarter turn makes a world x move a local y move, and the scale of 2 halves its length.
    // A setter working in the wrong space would therefore change the wrong coordinate by the wrong
    // amount.
    Nested()
    {
        parent.rectTransform().SetAnchoredPosition({100, 50});
        parent.rectTransform().SetLocalScale({2, 2, 1});
        parent.rectTransform().SetLocalRotation(90);
        child = &parent.CreateChild("child");
        child->rectTransform().SetAnchoredPosition({3, 4});
    }
    SceneObject parent{"parent"};
    SceneObject* child;
};

} // namespace

TEST(TransformExtensionTest, AlignValueWithGridSnapsHalvesAwayFromZero)
{
    struct Case {
        float value;
        float step;
        float expected;
    };
    // 7 / 5 = 1.4 rounds to one step, 5. 2.5 / 5 is exactly a half and goes outward to 5, as -2.5
    // goes to -5; rounding halves upward would give 0 for the latter. A step of zero or less
    // returns the value as it is, which also avoids dividing by zero.
    const Case cases[] = {
        {7, 5, 5},     {8, 5, 10},    {-8, 5, -10},   {-7, 5, -5},    {2.5f, 5, 5}, {-2.5f, 5, -5},
        {10, 5, 10},   {-10, 5, -10}, {0, 5, 0},      {0.3f, 0.25f, 0.25f}, {3, 0, 3},  {3, -5, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TransformExtension::AlignValueWithGrid(c.value, c.step), c.expected)
            << c.value << " on " << c.step;
}

TEST(TransformExtensionTest, RectTransformSettersChangeOneComponent)
{
    SceneObject object;
    Engine::RectTransform* rect = &object.rectTransform();
    rect->SetAnchoredPosition({1, 2});
    rect->SetSizeDelta({30, 40});

    // The object is not reset between calls, so each expected pair also shows that the earlier
    // change was kept.
    TransformExtension::SetX(rect, 5);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 2));
    TransformExtension::SetY(rect, 6);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 6));
    TransformExtension::SetWidth(rect, 70);
    EXPECT_EQ(rect->sizeDelta(), Vector2(70, 40));
    TransformExtension::SetHeight(rect, 80);
    EXPECT_EQ(rect->sizeDelta(), Vector2(70, 80));
    TransformExtension::SetSize(rect, {9, 8});
    EXPECT_EQ(rect->sizeDelta(), Vector2(9, 8));

    // A null transform is ignored. The cast is needed to choose between the overloads for a rect
    // transform and a scene object, which a bare nullptr would leave ambiguous.
    TransformExtension::SetX(static_cast<Engine::RectTransform*>(nullptr), 1);
    TransformExtension::SetSize(nullptr, {1, 1});
}

TEST(TransformExtensionTest, WorldAndLocalPositionSetters)
{
    Nested nested;
    // Read before the first change, since its y must survive SetX.
    const Vector2 world = nested.child->rectTransform().position();

    TransformExtension::SetX(nested.child, 300);
    ExpectNear(nested.child->rectTransform().position(), {300, world.y});
    TransformExtension::SetY(nested.child, -20);
    ExpectNear(nested.child->rectTransform().position(), {300, -20});
    // The offset is in world units: (300, -20) becomes (310, -15), whatever the parent's scale and
    // rotation.
    TransformExtension::MoveBy(nested.child, {10, 5});
    ExpectNear(nested.child->rectTransform().position(), {310, -15});

    // Read again here because the world moves above have changed the local position as well.
    const Vector2 local = nested.child->rectTransform().localPosition();
    TransformExtension::SetLocalX(nested.child, 7);
    ExpectNear(nested.child->rectTransform().localPosition(), {7, local.y});
    TransformExtension::SetLocalY(nested.child, 8);
    ExpectNear(nested.child->rectTransform().localPosition(), {7, 8});
}

TEST(TransformExtensionTest, ScaleSettersKeepTheOtherComponents)
{
    SceneObject object;
    // A z of 3 differs from the other components, so a setter that overwrote it would show.
    object.rectTransform().SetLocalScale({1, 1, 3});
    TransformExtension::SetScale(&object, 2);
    EXPECT_EQ(object.rectTransform().localScale(), Vector3(2, 2, 3));
    TransformExtension::SetScaleX(&object, 4);
    EXPECT_EQ(object.rectTransform().localScale(), Vector3(4, 2, 3));
    TransformExtension::SetScaleY(&object, 5);
    EXPECT_EQ(object.rectTransform().localScale(), Vector3(4, 5, 3));
    // The vector overload replaces all three components, z included, while the single number above
    // sets x and y.
    TransformExtension::SetScale(&object, Vector3(6, 7, 8));
    EXPECT_EQ(object.rectTransform().localScale(), Vector3(6, 7, 8));
}

TEST(TransformExtensionTest, AlignsWorldOrLocalPositionWithTheGrid)
{
    Nested nested;
    Engine::RectTransform& rect = nested.child->rectTransform();
    rect.SetPosition({7, 8});
    // One axis at a time: x goes from 7 to 5 while y stays at 8, then y goes up to 10.
    TransformExtension::AlignXWithGrid(nested.child, 5);
    ExpectNear(rect.position(), {5, 8});
    TransformExtension::AlignYWithGrid(nested.child, 5);
    ExpectNear(rect.position(), {5, 10});

    // Both axes at once, rounding to the nearest line on either side of zero: -8 goes to -10 and
    // 12 down to 10.
    rect.SetPosition({-8, 12});
    TransformExtension::AlignPositionWithGrid(nested.child, 5);
    ExpectNear(rect.position(), {-10, 10});

    // Here the local coordinates land on the grid; under this parent the world position need not.
    rect.SetLocalPosition({7, -8});
    TransformExtension::AlignLocalPositionWithGrid(nested.child, 5);
    ExpectNear(rect.localPosition(), {5, -10});
}

TEST(TransformExtensionTest, CopyValuesFromTakesParentPlaceScaleAndRotation)
{
    Engine::Runtime runtime;
    SceneObject& left = runtime.CreateObject("left");
    // The two parents differ in place, rotation and scale, so copying the local values without
    // changing the parent would put the target elsewhere.
    left.rectTransform().SetAnchoredPosition({-200, 0});
    SceneObject& right = runtime.CreateObject("right");
    right.rectTransform().SetAnchoredPosition({200, 100});
    right.rectTransform().SetLocalRotation(30);
    right.rectTransform().SetLocalScale({0.5f, 0.5f, 1});
    SceneObject& source = runtime.CreateObject("source", &right);
    source.rectTransform().SetAnchoredPosition({40, 10});
    source.rectTransform().SetLocalScale({3, 2, 1});
    source.rectTransform().SetLocalRotation(15);
    SceneObject& target = runtime.CreateObject("target", &left);

    TransformExtension::CopyValuesFrom(&target, &source);
    EXPECT_EQ(target.parent(), &right);
    ExpectNear(target.rectTransform().position(), source.rectTransform().position());
    // The scale is copied as the local value; the parent's 0.5 then applies to both objects alike.
    EXPECT_EQ(target.rectTransform().localScale(), Vector3(3, 2, 1));
    // 30 degrees from the new parent plus 15 of its own; under the old parent it would be 15.
    EXPECT_NEAR(target.rectTransform().worldRotation(), 45, 1e-3f);
}
