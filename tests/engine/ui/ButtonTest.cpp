/*
 * Taps a button through a scripted scene and watches what its click subscribers, its tint and its
 * copies do. The fixture hangs one image-backed button under a plain panel and counts clicks
 * through a subscription of its own, which the tests weigh against their own listeners. Pointer
 * samples take effect when a frame runs, whereas a change of the interactable setting shows at
 * once.
 */
#include "UiScene.h"

#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"

#include <gtest/gtest.h>

using namespace Engine;
using Type = PointerEvent::Type;

namespace {

// Members initialise in the order written, so the scene has to come first: the references below
// point into it, and the subscription needs both the button and the counter. Destruction runs
// backwards, which ends the subscription before the scene goes.
struct Buttons : ::testing::Test {
    UiScene scene;
    SceneObject& panel = scene.Box("Panel", 0, 0, 500, 500, false);
    SceneObject& object = scene.Box(panel, "Button", 100, 100, 200, 100);
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    Subscription counting = button.onClick.Subscribe([this] { ++clicks; });
};

TEST_F(Buttons, ClicksOnlyWhileInteractable)
{
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    // The button is interactable again here, so the missing click comes from the group on its
    // parent alone.
    FadeGroup& group = panel.AddComponent<FadeGroup>();
    group.SetInteractable(false);
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    group.SetEnabled(false); // a disabled group has no say
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, TintsItsTargetForPressAndDisabled)
{
    Image& image = *object.GetComponent<Image>();
    button.SetTargetGraphic(&image);
    button.SetTintColors(Color::White(), Color(0.5f, 0.5f, 0.5f), Color(1, 1, 1, 0.25f));
    scene.Pointer(Type::Down, {150, 150});
    scene.Frame();
    EXPECT_EQ(image.tint(), Color(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(button.isPressed());
    scene.Pointer(Type::Up, {150, 150});
    scene.Frame();
    EXPECT_EQ(image.tint(), Color::White());
    // No frame runs between this call and the check, so the disabled tint has to be applied by the
    // setter itself.
    button.SetInteractable(false);
    EXPECT_EQ(image.tint(), Color(1, 1, 1, 0.25f));
    EXPECT_EQ(image.color(), Color::White()); // the colour itself is left for tweens
}

TEST_F(Buttons, ListenersMayRemoveThemselvesWhileCalled)
{
    int once = 0;
    // Declared empty first so that the listener can capture it by reference and dispose of it from
    // inside the call.
    Subscription subscription;
    subscription = button.onClick.Subscribe([&] {
        ++once;
        subscription.Dispose();
    });
    scene.Tap({150, 150});
    // The second tap proves the removal: the local listener stays at one call while the fixture's
    // own, still subscribed, reaches two.
    scene.Tap({150, 150});
    EXPECT_EQ(once, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, CopiesKeepSettingsAndTheirOwnTargetButNoListeners)
{
    button.SetTargetGraphic(object.GetComponent<Image>());
    button.SetInteractable(false);
    Button& copy = Engine::TemplateLibrary::Of(scene.runtime).Instantiate(button, &panel);
    EXPECT_FALSE(copy.interactable());
    // The source targets its own image, so the copy must point at the image of its own object and
    // not back at the source's.
    EXPECT_EQ(copy.targetGraphic(), copy.gameObject().GetComponent<Image>());
    EXPECT_EQ(copy.onClick.listenerCount(), 0u);
}

} // namespace
