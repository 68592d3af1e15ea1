// The avatar view shows the parts its character names, fitted to its head and
// body, and falls back to the default character for an unknown id.
#include "game/screens/ScreensFixture.h"

#include "engine/ui/Image.h"
#include "game/screens/AvatarController.h"
#include "game/screens/AvatarsSets.h"

#include <string>
#include <vector>

namespace {

class AvatarTest : public ScreensFixture {
protected:
    AvatarController& Avatar() { return MakeFromTemplate<AvatarController>(runtime(), "Avatar", nullptr); }

    // The names of the parts shown, below Character.
    static std::vector<std::string> Shown(const AvatarController& avatar)
    {
        std::vector<std::string> shown;
        const Engine::SceneObject* character = avatar.gameObject().Find("Character");
        for (const auto& group : character->children()) {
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
    EXPECT_EQ(avatar.backgroundColor(), (Engine::Color{bear.backgroundColor[0], bear.backgroundColor[1], bear.backgroundColor[2], 1.0f}));
    const auto* background = avatar.gameObject().Find("Background")->GetComponent<Engine::Image>();
    EXPECT_EQ(background->color(), avatar.backgroundColor());

    // Long hair brings its back layer; a small body its slim clothes.
    avatar.LoadAvatarById("avatar_cat");
    const auto cat = Shown(avatar);
    EXPECT_EQ(cat.front(), "Hair 08 back");
    EXPECT_NE(std::find(cat.begin(), cat.end(), "Clothes slim 00"), cat.end());
    EXPECT_NE(std::find(cat.begin(), cat.end(), "Chain slim 02"), cat.end());
}

TEST_F(AvatarTest, AnIndexOutsideItsListAndAnUnknownIdShowNothingOfThatKind)
{
    AvatarController& avatar = Avatar();
    AvatarSettings settings;
    settings.headSize = HeadSize::Big;
    settings.beardIndex = 99;
    settings.wrinkles = true;
    settings.skinColor = SkinColor::Black;
    avatar.ApplySettings(settings);
    EXPECT_EQ(Shown(avatar), (std::vector<std::string>{"Body small black", "Head big black", "Wrinkles black", "Mouth",
                                                        "Nose small black", "Eyes", "Eyebrows 00"}));

    avatar.LoadAvatarById("avatar_bear");
    avatar.LoadAvatarById("no_such_avatar");
    EXPECT_EQ(avatar.characterId(), "");
    EXPECT_EQ(avatar.currentAvatarSettings(), AvatarSettings());
    avatar.LoadAvatarById("avatar_bear");
    avatar.LoadAvatarById(""); // ignored
    EXPECT_EQ(avatar.characterId(), "avatar_bear");
}

} // namespace
