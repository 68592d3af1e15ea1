/*
 * Checks the helpers that change the alpha of a graphic, on a label and on an image that belong to
 * no runtime. The colour is set first, so the tests can see that red, green and blue survive.
 */
#include "game/ui/GraphicAlphaExtensions.h"
#include "game/ui/ImageExtensions.h"

#include "engine/SceneObject.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using Engine::Color;

TEST(GraphicExtensionsTest, GraphicAlphaKeepsOrReplacesTheColour)
{
    Engine::SceneObject object;
    auto& label = object.AddComponent<Engine::Label>();
    label.SetColor({0.2f, 0.4f, 0.6f, 1.0f});

    GraphicAlphaExtensions::SetAlpha(&label, 0.25f);
    EXPECT_EQ(label.color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    GraphicAlphaExtensions::SetColorAlpha(&label, Color(1, 0, 0, 1), 0.5f);
    EXPECT_EQ(label.color(), Color(1, 0, 0, 0.5f));

    // A null graphic is accepted and ignored; the test passes if these calls return.
    GraphicAlphaExtensions::SetAlpha(nullptr, 0.5f);
    GraphicAlphaExtensions::SetColorAlpha(nullptr, Color::Black(), 0.5f);
}

TEST(GraphicExtensionsTest, ImageAlphaIsClamped)
{
    Engine::SceneObject object;
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    struct Case {
        float alpha;
        float expected;
    };
    // Values outside 0 to 1 are cut to the nearest end: 1.7 becomes 1 and -0.3 becomes 0.
    for (const Case c : {Case{0.4f, 0.4f}, Case{1.7f, 1.0f}, Case{-0.3f, 0.0f}, Case{0.0f, 0.0f}}) {
        ImageExtensions::SetAlpha(&image, c.alpha);
        EXPECT_EQ(image.color(), Color(0.1f, 0.2f, 0.3f, c.expected)) << "alpha " << c.alpha;
    }
    ImageExtensions::SetAlpha(nullptr, 0.5f);
}
