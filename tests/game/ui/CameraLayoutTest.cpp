// Fitting views to the screen: safe-area insets with the banner's room, and
// cameras that keep the reference width on tall screens.
#include "support/GameTemplates.h"

#include "app/PhoneScreen.h"
#include "engine/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/CameraContainerController.h"
#include "game/ui/CameraController.h"
#include "game/ui/CanvasLayoutController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 1080 x 2340 screen with a canvas and a stretched content object. The runtime owns the canvas;
// content and controller are plain pointers that stay valid when it moves in, because moving a
// unique_ptr does not move the object.
struct Layout {
    explicit Layout(Engine::Rect safe)
    {
        runtime.screen().SetSize(1080, 2340);
        // Set before the canvas is added, since the tests read the insets without running a frame.
        runtime.screen().SetSafeArea(safe);
        auto canvasObject = std::make_unique<Engine::SceneObject>("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::CanvasScaler>();
        content = &canvasObject->CreateChild("Content");
        content->rectTransform().Stretch();
        controller = &canvasObject->AddComponent<CanvasLayoutController>();
        controller->SetContentTransform(&content->rectTransform());
        runtime.AddRoot(std::move(canvasObject));
    }
    Engine::Runtime runtime;
    Engine::SceneObject* content = nullptr;
    CanvasLayoutController* controller = nullptr;
};

TEST(CanvasLayout, InsetsFollowTheSafeAreaAndKeepTheBannersRoom)
{
    // 1080 x 2340: the canvas is 1220 wide and 2643.3 high.
    const float canvasHeight = 1220.0f * 2340.0f / 1080.0f;
    Layout plain({0, 0, 1080, 2340});
    const auto& none = plain.controller->safeArea();
    EXPECT_FLOAT_EQ(none.left, 0.0f);
    EXPECT_FLOAT_EQ(none.right, 0.0f);
    EXPECT_FLOAT_EQ(none.top, 0.0f);
    EXPECT_FLOAT_EQ(none.bottom, CanvasLayoutController::kIgnoredBannerReserve);

    // The safe area starts 90 pixels above the bottom and ends 120 below the top. On a canvas
    // 2643.3 high that is 135.6 at the top, and 101.7 plus the 150 for the banner, 251.7, at the
    // bottom.
    Layout notched({0, 90, 1080, 2340 - 90 - 120});
    const auto& inset = notched.controller->safeArea();
    EXPECT_NEAR(inset.top, 120.0f / 2340.0f * canvasHeight, 0.01f);
    EXPECT_NEAR(inset.bottom, 90.0f / 2340.0f * canvasHeight + 150.0f, 0.01f);
    // The top inset is negated because offsetMax is measured from the upper edge, where a negative
    // value moves the content inwards.
    EXPECT_NEAR(notched.content->rectTransform().offsetMax().y, -inset.top, 0.01f);
    EXPECT_NEAR(notched.content->rectTransform().offsetMin().y, inset.bottom, 0.01f);

    // A new safe area is picked up on the next frame.
    notched.runtime.screen().SetSafeArea({0, 0, 1080, 2340});
    notched.runtime.Tick();
    EXPECT_FLOAT_EQ(notched.controller->safeArea().top, 0.0f);
}

TEST(CanvasLayout, ViewsLaidOutAfterAResizeSeeTheCanvasAtItsNewSize)
{
    Layout layout({0, 0, 1080, 2340});
    std::vector<Engine::Vector2> seen;
    layout.controller->onContentLayoutChanged.Subscribe(*layout.controller,
                                                        [&] { seen.push_back(layout.content->rectTransform().rect().size()); });
    // A phone turned: 2340 x 1080 keeps the reference height, 2168, and is 2168 x 2340 / 1080 wide.
    layout.runtime.screen().SetSize(2340, 1080);
    layout.runtime.Tick();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 2168.0f * 2340.0f / 1080.0f, 0.1f);
    EXPECT_NEAR(seen[0].y, 2168.0f - CanvasLayoutController::kIgnoredBannerReserve, 0.1f);
    // Without an ad network no banner can show, so a screen that keeps the banner's own room keeps none.
    layout.controller->SetIgnoreBanner(false);
    EXPECT_FLOAT_EQ(layout.controller->safeArea().bottom, 0.0f);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(CameraFit, ATallScreenKeepsTheVisibleWidthAndTheHorizontalFieldOfView)
{
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        Engine::Runtime runtime;
        runtime.screen().SetSize(1080, 1920); // 9:16, the reference
        auto object = std::make_unique<Engine::SceneObject>("Camera");
        auto& camera = object->AddComponent<Engine::Camera>();
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(5.0f);
        camera.SetFieldOfView(60.0f);
        auto& fit = object->AddComponent<CameraController>();
        runtime.AddRoot(std::move(object));
        EXPECT_TRUE(fit.wideScreen());
        EXPECT_FLOAT_EQ(camera.orthographicSize(), 5.0f);
        EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);

        runtime.screen().SetSize(1080, 2340); // 9:19.5
        // Called by hand after the size change, as no frame runs in this test.
        fit.UpdateCamera();
        EXPECT_FALSE(fit.wideScreen());
        if (orthographic) {
            // The visible width stays 2 x 5 x 9/16.
            EXPECT_NEAR(camera.orthographicSize() * 2.0f * 1080.0f / 2340.0f, 10.0f * 0.5625f, 1e-4f);
        } else {
            // Turns a vertical field of view in degrees into half the horizontal angle in radians;
            // dividing by 360 halves and converts in one step. Keeping that angle takes the
            // vertical view from 60 to about 70.3 degrees at 9:19.5, while the orthographic size
            // goes from 5 to about 6.09.
            const auto horizontal = [](float vertical, float aspect) {
                return std::atan(std::tan(vertical * 3.14159265f / 360.0f) * aspect);
            };
            EXPECT_GT(camera.fieldOfView(), 60.0f);
            EXPECT_NEAR(horizontal(camera.fieldOfView(), 1080.0f / 2340.0f), horizontal(60.0f, 0.5625f), 1e-4f);
        }
    }
}

TEST(CameraFit, TheContainerCentresTheViewInTheSafeAreaAboveTheBanner)
{
    Engine::Runtime runtime;
    runtime.screen().SetSize(1000, 2000);
    runtime.screen().SetSafeArea({0, 100, 1000, 1700}); // 100 pixels kept below, 200 above
    // Created after the screen is set up, because containerY is read straight away.
    auto& container = MakeFromTemplate<CameraContainerController>(runtime, "MainCamera", nullptr);
    // The authored camera is 5 high each way: (2S y - 2S (1 - y - h)) / 2 with y 0.05, h 0.85.
    EXPECT_NEAR(container.containerY(), -0.25f, 1e-5f);
    container.SetBannerSize(200.0f); // a tenth of the screen more below
    // 200 of 2000 pixels is a tenth of the 10 units of height, so 1 unit; half of it comes off
    // -0.25.
    EXPECT_NEAR(container.containerY(), -0.75f, 1e-5f);
}

} // namespace
