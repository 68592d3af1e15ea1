#include "engine/tween/TweenFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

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
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    Run(1.0);
}
