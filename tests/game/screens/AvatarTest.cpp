// The avatar view shows the parts its character names, fitted to its head and
// body, and falls back to the default character for an unknown id; while shown
// it reacts to play and smiles now and then.
#include "game/screens/ScreensFixture.h"

#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "game/progress/GameSaves.h"
#include "game/puzzle/Playfield.h"
#include "game/screens/AvatarController.h"
#include "game/screens/AvatarsSets.h"

#include <string>
#include <vector>

namespace {

// Builds an avatar view from its template and reads the result back from the scene tree: the
// active objects under Character, their sprites and positions, and the animator's state. The
// layout tests apply a named character or hand-made settings and compare the names of the parts
// shown. The reaction tests load one character, raise play and save events or let frames pass, and
// watch the face change and come to rest. One view is reused within a test, so new settings must
// replace the parts left by the ones before.
class AvatarTest : public ScreensFixture {
protected:
    AvatarController& Avatar() { return MakeFromTemplate<AvatarController>(runtime(), "Avatar", nullptr); }

    // The names of the parts shown, below Character.
    static std::vector<std::string> Shown(const AvatarController& avatar)
    {
        // Names are gathered in the order of the scene tree, so comparing whole lists also checks
        // the order of the layers.
        std::vector<std::string> shown;
        const Engine::SceneObject* character = avatar.gameObject().Find("Character");
        for (const auto& group : character->children()) {
            // A group without children is itself a part, such as Mouth or Eyes. A group with
            // children is a list of variants, like the eyebrows, and its active children are named
            // instead. The list's own active flag is not looked at.
            if (group->children().empty()) {
                if (group->activeSelf())
                    shown.push_back(group->name());
                continue;
            }
            for (const auto& part : group->children())
                if (part->activeSelf())
                    shown.push_back(part->name());
        }
        return shown;
    }
};

TEST_F(AvatarTest, ACharacterShowsItsPartsFittedToItsHeadAndBody)
{
    AvatarController& avatar = Avatar();
    avatar.LoadAvatarById("avatar_bear"); // big head and body, tan skin, full beard, beanie, denim jacket
    EXPECT_EQ(avatar.characterId(), "avatar_bear");
    EXPECT_EQ(Shown(avatar), (std::vector<std::string>{"Body big orange", "Clothes fatty 09", "Head big orange", "Beard fatty 01",
                                                        "Mouth", "Nose big orange", "Eyes", "Hair 00", "Eyebrows 01", "Headdress 01"}));
    const AvatarSettings& bear = *AvatarsSets::Instance().GetAvatarById("avatar_bear");
    // The settings hold three colour channels; the view is expected to add full opacity, and the
    // Background image must carry the same colour.
    EXPECT_EQ(avatar.backgroundColor(), (Engine::Color{bear.backgroundColor[0], bear.backgroundColor[1], bear.backgroundColor[2], 1.0f}));
    const auto* background = avatar.gameObject().Find("Background")->GetComponent<Engine::Image>();
    EXPECT_EQ(background->color(), avatar.backgroundColor());

    // Long hair brings its back layer; a small body its slim clothes.
    avatar.LoadAvatarById("avatar_cat");
    const auto cat = Shown(avatar);
    // The back layer must come first in the tree, ahead of the body, which is why front() is
    // checked and not just its presence.
    EXPECT_EQ(cat.front(), "Hair 08 back");
    EXPECT_NE(std::find(cat.begin(), cat.end(), "Clothes slim 00"), cat.end());
    EXPECT_NE(std::find(cat.begin(), cat.end(), "Chain slim 02"), cat.end());
}

TEST_F(AvatarTest, AnIndexOutsideItsListAndAnUnknownIdShowNothingOfThatKind)
{
    AvatarController& avatar = Avatar();
    // What is not set here keeps its default, which gives a small body, a small nose and eyebrows
    // 00, but no hair, clothes or headdress. Beard 99 is past its list and must add no name.
    AvatarSettings settings;
    settings.headSize = HeadSize::Big;
    settings.beardIndex = 99;
    settings.wrinkles = true;
    settings.skinColor = SkinColor::Black;
    avatar.ApplySettings(settings);
    EXPECT_EQ(Shown(avatar), (std::vector<std::string>{"Body small black", "Head big black", "Wrinkles black", "Mouth",
                                                        "Nose small black", "Eyes", "Eyebrows 00"}));

    avatar.LoadAvatarById("avatar_bear");
    // An unknown id clears the stored id and puts the default settings in place. An empty id,
    // tried below, leaves the view as it was. Loading the bear before each makes the two outcomes
    // differ.
    avatar.LoadAvatarById("no_such_avatar");
    EXPECT_EQ(avatar.characterId(), "");
    EXPECT_EQ(avatar.currentAvatarSettings(), AvatarSettings());
    avatar.LoadAvatarById("avatar_bear");
    avatar.LoadAvatarById(""); // ignored
    EXPECT_EQ(avatar.characterId(), "avatar_bear");
}

// Which part of a kind shows, for the shapes and indices that decide it.
TEST_F(AvatarTest, ThePartOfEachKindFollowsShapeIndexAndSkin)
{
    struct Case {
        const char* what;
        HeadSize head;
        BodySize body;
        SkinColor skin;
        bool wrinkles;
        int beard;
        int clothes;
        std::vector<std::string> expected; // the beards, clothes and wrinkles shown
    };
    // The value -2 fills the index columns a row does not test, so that no part of that kind
    // shows; the row with -1 gets the same result. Otherwise the index picks the number in the
    // name: beard 3 gives "Beard fatty 03" on a big head and "Beard slim 03" on a small one. The
    // beard follows the head and the clothes follow the body, so the first rows pair a big one
    // with a small one.
    const std::vector<Case> cases = {
        {"big head: fatty beard", HeadSize::Big, BodySize::Small, SkinColor::White, false, 3, -2, {"Beard fatty 03"}},
        {"small head: slim beard", HeadSize::Small, BodySize::Small, SkinColor::White, false, 3, -2, {"Beard slim 03"}},
        {"big body: fatty clothes", HeadSize::Small, BodySize::Big, SkinColor::White, false, -2, 5, {"Clothes fatty 05"}},
        {"small body: slim clothes", HeadSize::Big, BodySize::Small, SkinColor::White, false, -2, 5, {"Clothes slim 05"}},
        {"beard index past the list", HeadSize::Big, BodySize::Small, SkinColor::White, false, 8, -2, {}},
        {"clothes index past the list", HeadSize::Small, BodySize::Big, SkinColor::White, false, -2, 12, {}},
        {"negative index", HeadSize::Small, BodySize::Small, SkinColor::White, false, -1, -1, {}},
        {"white skin: white wrinkles", HeadSize::Small, BodySize::Small, SkinColor::White, true, -2, -2, {"Wrinkles white"}},
        {"tan skin: white wrinkles", HeadSize::Small, BodySize::Small, SkinColor::Orange, true, -2, -2, {"Wrinkles white"}},
        {"dark skin: black wrinkles", HeadSize::Small, BodySize::Small, SkinColor::Black, true, -2, -2, {"Wrinkles black"}},
        {"no wrinkles", HeadSize::Small, BodySize::Small, SkinColor::Black, false, -2, -2, {}},
    };
    AvatarController& avatar = Avatar();
    for (const Case& c : cases) {
        AvatarSettings settings;
        settings.headSize = c.head;
        settings.bodySize = c.body;
        settings.skinColor = c.skin;
        settings.wrinkles = c.wrinkles;
        settings.beardIndex = c.beard;
        settings.clothesIndex = c.clothes;
        avatar.ApplySettings(settings);
        std::vector<std::string> shown;
        // Body, head and nose also change with shape and skin, so they are filtered out and a row
        // need list just the three kinds it is about.
        for (const std::string& part : Shown(avatar))
            if (part.starts_with("Beard") || part.starts_with("Clothes") || part.starts_with("Wrinkles"))
                shown.push_back(part);
        EXPECT_EQ(shown, c.expected) << c.what;
    }
}

class AvatarReactionsTest : public AvatarTest {
protected:
    // The order matters: the seed is set before the view exists, so the waits and smiles it draws
    // come from a known sequence, and the animator is fetched after the character is loaded and a
    // frame has run.
    void SetUp() override
    {
        AvatarTest::SetUp();
        Engine::Random::Seed(7);
        avatar = &Avatar();
        // A badge's size, so the brows' moves (shares of the view's side) are visible.
        avatar->rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // With both anchors at the centre point, the size delta is the whole size of the view: 512
        // by 512 canvas units.
        avatar->rectTransform().SetSizeDelta({512.0f, 512.0f});
        avatar->LoadAvatarById("avatar_bear");
        Frames(1);
        animator = avatar->gameObject().GetComponent<Engine::Animator>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // animator without checking it again.
        ASSERT_NE(animator, nullptr);
    }
    std::string Sprite(const char* part) const
    {
        return avatar->gameObject().Find(std::string("Character/") + part)->GetComponent<Engine::Image>()->sprite();
    }
    // Height of the whole eyebrows group, not of one variant: 0 at rest, negative when the brows
    // sink.
    float Brows() const { return avatar->gameObject().Find("Character/Eyebrows list")->rectTransform().anchoredPosition().y; }

    // Both point into the scene and are set by SetUp; this class does not own them.
    AvatarController* avatar = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(AvatarReactionsTest, PlayMakesTheFaceReactAndItReturnsToRest)
{
    // The event is static, so it can be raised without a playfield and still reach the view. The
    // state and sprites are checked before a frame has passed, so the face must change at once.
    Playfield::OnNeedToAnimateMistake.Raise();
    EXPECT_EQ(animator->state(), "sad");
    EXPECT_EQ(Sprite("Eyes"), "Avatars/eyes_sad.svg");
    EXPECT_EQ(Sprite("Mouth"), "Avatars/mouth_sad.svg");
    // Half a second in, the brows are at their lowest for a side of 512. A second later the
    // reaction has ended, the state name is empty and the resting sprites are back.
    Seconds(0.5);
    EXPECT_NEAR(Brows(), -3.0f, 0.01f) << "the brows sink 3 canvas units";
    Seconds(1.0);
    EXPECT_EQ(animator->state(), "");
    EXPECT_EQ(Sprite("Eyes"), "Avatars/eyes_open.svg");
    EXPECT_EQ(Sprite("Mouth"), "Avatars/mouth_neutral.svg");
    EXPECT_FLOAT_EQ(Brows(), 0.0f);

    // No time passes between the next three events, so each reaction has to replace the one still
    // playing.
    Playfield::OnNeedToAnimateGlee.Raise();
    EXPECT_EQ(animator->state(), "glee");
    EXPECT_TRUE(avatar->gameObject().Find("Character/Blush")->activeSelf());
    GameSaves::OnAvatarChanged.Raise();
    EXPECT_EQ(animator->state(), "happy");
    EXPECT_EQ(Sprite("Mouth"), "Avatars/mouth_grin.svg");
    Playfield::OnNeedToAnimateSmile.Raise();
    // Which of the two smiles plays is left to chance, so either is accepted; both use the same
    // mouth.
    EXPECT_TRUE(animator->state() == "smile1" || animator->state() == "smile2") << animator->state();
    EXPECT_EQ(Sprite("Mouth"), "Avatars/mouth_smile.svg");
}

TEST_F(AvatarReactionsTest, ItSmilesBetweenFifteenAndTwentyFiveSecondsAndOnlyWhileShown)
{
    std::vector<double> smiles;
    double time = 0.0;
    // Eighty seconds hold three smiles even with the longest waits: 15 + 25 + 25 = 65.
    while (time < 80.0) {
        // A smile lasts for many frames, so just the change from not smiling to smiling is noted
        // as its start.
        const bool before = animator->state().starts_with("smile");
        Frames(1);
        time += 1.0 / 60.0;
        if (!before && animator->state().starts_with("smile"))
            smiles.push_back(time);
    }
    ASSERT_GE(smiles.size(), 3u);
    // Time is counted in frames of a sixtieth of a second, so the tolerance of 0.05 is three
    // frames.
    EXPECT_NEAR(smiles[0], 15.0, 0.05) << "the first comes after the shortest wait";
    for (std::size_t i = 1; i < smiles.size(); ++i) {
        EXPECT_GE(smiles[i] - smiles[i - 1], 15.0 - 0.05);
        EXPECT_LE(smiles[i] - smiles[i - 1], 25.0 + 0.05);
    }

    // Thirty seconds is more than the longest wait of 25, so a timer still running while hidden
    // would have fired. The state is read straight after showing the view again, before a frame
    // could end a reaction.
    avatar->gameObject().SetActive(false);
    Playfield::OnNeedToAnimateMistake.Raise();
    Seconds(30.0);
    avatar->gameObject().SetActive(true);
    EXPECT_EQ(animator->state(), "") << "hidden, it neither reacts nor smiles";
}

} // namespace
