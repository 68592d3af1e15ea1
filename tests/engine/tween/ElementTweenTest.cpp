/*
 * Runs tweens on UI elements, audio, scroll views and cameras, and reads the values back from the
 * components. Each test starts tweens on the fixture's box or its children, advances time with
 * Run, then compares a point on the way and the end state. Linear easing is set where a midpoint
 * is checked, so that half the time means half the change. Other tests here check which pointers
 * find a tween and what destroying its object does.
 */
#include "engine/tween/TweenFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

using namespace Engine;

using ElementTweenTest = TweenFixture;

TEST_F(ElementTweenTest, GraphicsFadeGroupsAndVoicesReachTheirEnds)
{
    Image& image = box.AddComponent<Image>();
    image.SetColor(Color(1, 1, 1, 1));
    SceneObject& text = box.CreateChild("Text");
    Label& label = text.AddComponent<Label>();
    label.SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    FadeGroup& group = box.AddComponent<FadeGroup>();
    group.SetAlpha(0.0f);
    AudioSource& voice = box.AddComponent<AudioSource>();
    voice.SetVolume(1.0f);

    // At 0.1 s of 0.2 s each value is halfway: red goes 1 to 0 and reads 0.5, while green and
    // alpha go 1 to 0.5 and read 0.75.
    Tweens::Tint(image, Color(0, 0.5f, 1, 0.5f), 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(label, 0.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(group, 1.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::Volume(voice, 0.0f, 0.2f).SetEase(Ease::Linear);
    Run(0.1);
    EXPECT_NEAR(image.color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.color().g, 0.75f, 1e-3f);
    EXPECT_NEAR(image.color().a, 0.75f, 1e-3f);
    EXPECT_NEAR(label.alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(label.color().b, 0.6f, 1e-6f); // a fade leaves the colour alone
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(voice.volume(), 0.5f, 1e-3f);
    // This takes the clock to 0.25 s, past the end. The last step must then write the exact target
    // value, so the checks below use equality.
    Run(0.15);
    EXPECT_EQ(image.color(), Color(0, 0.5f, 1, 0.5f));
    EXPECT_EQ(label.alpha(), 0.0f);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(voice.volume(), 0.0f);
}

// A label's tweens are found through any pointer to it, and through its object.
TEST_F(ElementTweenTest, ElementsAreTargetsWhateverPointerNamesThem)
{
    Label& label = box.AddComponent<Label>();
    Graphic& graphic = label;
    Tweens::Fade(graphic, 0.0f, 1.0f);
    Tweens::Tint(label, Color::Black(), 1.0f);
    Tweens::Scale(transform, 2.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(&label));
    // Two tweens die: the fade started through the Graphic reference and the tint started through
    // the Label. The scale tween on the same object's transform is not the label's, so it survives
    // and is what the box still reports.
    EXPECT_EQ(Tweens::Kill(&label), 2);
    EXPECT_FALSE(Tweens::IsTweening(&graphic));
    EXPECT_TRUE(Tweens::IsTweening(&box));

    // The popup pattern: fade the background in while the window pops in with an out-back ease.
    Image& background = box.AddComponent<Image>();
    background.SetAlpha(0.0f);
    SceneObject& window = box.CreateChild("Window");
    window.rectTransform().SetLocalScale(Vector3::Zero());
    Tweens::Fade(background, 0.6f, 0.2f);
    bool appeared = false;
    float largest = 0.0f;
    // Delay and duration add up to 0.3 s. At 0.2 s the background has finished but the window has
    // not, and at 0.35 s both have. The callbacks hold references to locals, so those must outlive
    // the tween.
    Tweens::Scale(window.rectTransform(), 1.0f, 0.2f)
        .SetDelay(0.1f)
        .SetEase(Ease::OutBack)
        .OnUpdate([&] { largest = std::max(largest, window.rectTransform().localScale().x); })
        .OnComplete([&] { appeared = true; });
    Run(0.2);
    EXPECT_NEAR(background.alpha(), 0.6f, 1e-4f);
    EXPECT_FALSE(appeared);
    Run(0.15);
    EXPECT_TRUE(appeared);
    // OutBack peaks near 1.1, but frames sample the curve at intervals, so the bound is a looser
    // 1.05. The scale still has to settle on exactly 1.
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(window.rectTransform().localScale().x, 1.0f);
}

TEST_F(ElementTweenTest, DestroyingTheElementsObjectKillsItsFades)
{
    SceneObject& text = box.CreateChild("Text");
    Label& label = text.AddComponent<Label>();
    Tween fade = Tweens::Fade(label, 0.0f, 1.0f).SetEase(Ease::InCirc).OnKill(Note("kill"));
    Run(0.1);
    runtime.Destroy(text);
    // The tween must be dead as soon as Destroy returns, with no frame in between, and its kill
    // callback must have run once.
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    // Plays through the 0.9 s the fade had left, with its label already destroyed.
    Run(1.0);
}

TEST_F(ElementTweenTest, ScrollPositionsAndFieldOfView)
{
    runtime.screen().SetSize(1220, 2168);
    box.AddComponent<CanvasScaler>();
    box.AddComponent<Canvas>();
    SceneObject& viewport = box.CreateChild("Viewport");
    viewport.rectTransform().Place({0.5f, 0.5f}, {300, 200});
    ScrollView& view = viewport.AddComponent<ScrollView>();
    SceneObject& content = viewport.CreateChild("Content");
    // Anchor and pivot at the top left make the content's anchored position count from the
    // viewport's top left corner. With a 300 by 200 viewport, 600 by 1000 content can scroll 300
    // across and 800 down.
    content.rectTransform().SetAnchors({0, 1}, {0, 1});
    content.rectTransform().SetPivot({0, 1});
    content.rectTransform().SetSizeDelta({600, 1000});
    view.SetContent(&content.rectTransform());
    // A normalized y of 1 is the top and 0 the bottom, so this starts at the top left. The content
    // has to be attached first, as it is what moves.
    view.SetNormalizedPosition({0, 1});

    // The two tweens run on one view at once, so each must write its own axis and leave the
    // other's progress alone.
    Tweens::VerticalNormalizedPos(view, 0.0f, 0.2f).SetEase(Ease::Linear);
    Tweens::HorizontalNormalizedPos(view, 1.0f, 0.2f).SetEase(Ease::Linear);
    Run(0.1);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_NEAR(view.horizontalNormalizedPosition(), 0.5f, 1e-3f);
    Run(0.15);
    EXPECT_NEAR(view.normalizedPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(view.normalizedPosition().y, 0.0f, 1e-4f);
    // At the bottom the content has moved up by its full scroll range, 1000 - 200 = 800.
    EXPECT_NEAR(content.rectTransform().anchoredPosition().y, 800.0f, 1e-2f);

    Tweens::NormalizedPos(view, {0.25f, 0.75f}, 0.2f);
    Run(0.25);
    EXPECT_NEAR(view.normalizedPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(view.normalizedPosition().y, 0.75f, 1e-4f);

    Camera& camera = box.AddComponent<Camera>();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(60.0f);
    Tweens::FieldOfView(camera, 40.0f, 0.3f).SetEase(Ease::Linear);
    Run(0.15);
    // Half of 0.3 s takes the angle halfway from 60 to 40.
    EXPECT_NEAR(camera.fieldOfView(), 50.0f, 1e-2f);
    Run(0.2);
    EXPECT_EQ(camera.fieldOfView(), 40.0f);
    EXPECT_FALSE(Tweens::IsTweening(&camera));
}
