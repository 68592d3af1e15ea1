/*
 * Checks how root canvases turn the screen's pixels into canvas units and how nested canvases
 * leave that to their root. The scale is the smaller of screen width over reference width and
 * screen height over reference height, and the canvas size is the screen divided by it. Resizing
 * the screen is followed by an explicit fit, after which scale and size are read back. World
 * bounds are in pixels, sizes and safe areas in canvas units.
 */
#include "UiScene.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One screen in pixels, with the scale it should give in pixels per canvas unit and the resulting
// size in canvas units; size times scale gives the pixels back.
struct ScalerCase {
    const char* name;
    int width, height;
    float scale;
    Vector2 canvasSize;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, RootCanvasFillsTheScreenInCanvasUnits)
{
    const ScalerCase c = GetParam();
    UiScene scene(c.width, c.height);
    EXPECT_NEAR(scene.canvas->scaleFactor(), c.scale, 1e-4f);
    const Vector2 size = scene.canvas->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f);
    // The size above is in canvas units, while world bounds come out in pixels, so they must match
    // the screen whatever the scale.
    const Rect world = scene.canvasObject->rectTransform().WorldBounds();
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-3f);
    EXPECT_NEAR(world.width, static_cast<float>(c.width), 0.05f);
    EXPECT_NEAR(world.height, static_cast<float>(c.height), 0.05f);
}

// On the 1536 x 2048 screen the ratios are 1536 / 1220 = 1.259 and 2048 / 2168 = 0.945. The
// smaller one wins, so the height stays 2168 units and the width grows to 1536 / 0.945, about
// 1626.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerTest,
                         ::testing::Values(ScalerCase{"Reference", 1220, 2168, 1.0f, {1220, 2168}},
                                           // taller than the reference: the width is kept
                                           ScalerCase{"Taller", 1080, 2340, 1080.0f / 1220.0f, {1220, 2340 * 1220.0f / 1080.0f}},
                                           // wider: the height is kept
                                           ScalerCase{"Wider", 1536, 2048, 2048.0f / 2168.0f, {1536 * 2168.0f / 2048.0f, 2168}},
                                           ScalerCase{"HalfSize", 610, 1084, 0.5f, {1220, 2168}}),
                         CaseName());

TEST(Canvas, RefitsAfterScreenResize)
{
    UiScene scene(1220, 2168);
    scene.runtime.screen().SetSize(610, 1500);
    // The width ratio 610 / 1220 = 0.5 is below 1500 / 2168 = 0.69, so 1500 pixels become 3000
    // units.
    Canvas::FitRootCanvases(scene.runtime.screen());
    EXPECT_NEAR(scene.canvas->scaleFactor(), 0.5f, 1e-5f);
    EXPECT_NEAR(scene.canvas->size().y, 3000.0f, 0.01f);
}

TEST(Canvas, SafeAreaInCanvasUnits)
{
    UiScene scene(610, 1200); // scale 0.5: canvas 1220 x 2400
    // Given in pixels; at scale 0.5 each number doubles, so x 10 becomes 20 and width 590 becomes
    // 1180.
    scene.runtime.screen().SetSafeArea(Rect(10, 40, 590, 1100));
    const Rect safe = scene.canvas->SafeArea();
    EXPECT_NEAR(safe.x, 20.0f, 1e-3f);
    EXPECT_NEAR(safe.y, 80.0f, 1e-3f);
    EXPECT_NEAR(safe.width, 1180.0f, 1e-3f);
    EXPECT_NEAR(safe.height, 2200.0f, 1e-3f);

    // A nested canvas answers for its root.
    SceneObject& panel = scene.Box("Panel", 100, 100, 300, 300, false);
    const Canvas& nested = panel.AddComponent<Canvas>();
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), scene.canvas);
    EXPECT_EQ(nested.SafeArea(), safe);
}

TEST(Canvas, NestedCanvasKeepsItsLayout)
{
    UiScene scene;
    SceneObject& panel = scene.Box("Panel", 100, 200, 300, 400, false);
    // Sorting on its own does not make the canvas a root, so the fit must leave the rectangle it
    // was placed with.
    panel.AddComponent<Canvas>().SetOverrideSorting(true);
    Canvas::FitRootCanvases(scene.runtime.screen());
    EXPECT_EQ(panel.rectTransform().WorldBounds(), Rect(100, 200, 300, 400));
}

TEST(Canvas, RootCanvasUnderAHolderStillFillsTheScreen)
{
    Runtime runtime;
    runtime.screen().SetSize(610, 1084);
    SceneObject& holder = runtime.CreateObject("Screens");
    // Gives the holder a rectangle unlike the screen, so a canvas that merely filled its parent
    // would fail the checks below.
    holder.rectTransform().Place({0, 0}, {10, 10}, {300, 400});
    SceneObject& object = holder.CreateChild("Canvas");
    object.AddComponent<CanvasScaler>();
    // The bounds are read with no fit call before them, so adding the canvas has to fit it.
    object.AddComponent<Canvas>();
    const Rect world = object.rectTransform().WorldBounds();
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, 0.0f, 1e-3f);
    EXPECT_NEAR(world.width, 610.0f, 1e-2f);
    // Refitting an unchanged screen changes nothing, so layout caches survive.
    const auto version = RectTransform::LayoutVersion();
    Canvas::FitRootCanvases(runtime.screen());
    EXPECT_EQ(RectTransform::LayoutVersion(), version);
}

TEST(CanvasScaler, RejectsNonPositiveReference)
{
    CanvasScaler scaler;
    // A zero side would end up as a divisor in the scale, so the whole pair is refused and the
    // default stays.
    scaler.SetReferenceResolution({0, 100});
    EXPECT_EQ(scaler.referenceResolution(), CanvasScaler::kDefaultReferenceResolution);
    scaler.SetReferenceResolution({100, 200});
    // The ratios are 300 / 100 = 3 and 400 / 200 = 2, and the smaller is taken.
    EXPECT_FLOAT_EQ(scaler.ScaleFactor(300, 400), 2.0f);
}

} // namespace
