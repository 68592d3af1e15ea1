// The profile page: the day's task, and an avatar that takes two videos to unlock.
#include "game/screens/ScreensFixture.h"

#include "engine/PlayerPrefs.h"
#include "engine/animation/Animator.h"
#include "game/screens/PopupUserProfileCell.h"
#include "game/screens/PopupUserProfileController.h"
#include "game/screens/ScreenManager.h"

namespace {

// Opens the profile over the game's own avatar list, so the tests depend on the packaged avatars.
class UserProfileTest : public ScreensFixture {
protected:
    PopupUserProfileController& Open()
    {
        auto* profile = dynamic_cast<PopupUserProfileController*>(ScreenManager::Instance()->ShowUserProfile());
        if (!profile)
            throw std::runtime_error("no profile popup");
        Seconds(1.0);
        return *profile;
    }
    // Finds a cell by its avatar's id, so the tests do not depend on the order of the list. An
    // unknown id throws, which fails the test with the id in the message.
    static PopupUserProfileCell& Cell(const PopupUserProfileController& profile, const std::string& id)
    {
        for (PopupUserProfileCell* cell : profile.avatarsList())
            if (cell->avatarInfo().id == id)
                return *cell;
        throw std::runtime_error("no cell " + id);
    }
};

TEST_F(UserProfileTest, TheDailyTaskNamesTheLevelOfTheNextIqPoint)
{
    // With a point every 3 levels, 4 levels have earned one point and the next comes at level 6,
    // hence 4/6. The first number is the day's total and does not restart at each point.
    SetConstants({{"_levelsToNextIq", 3}});
    game().dailyLevels = 4;
    PopupUserProfileController& profile = Open();
    EXPECT_EQ(profile.dailyTaskText(), "4/6");
    EXPECT_EQ(profile.iqCurrentText(), "101");
    EXPECT_EQ(profile.iqNextText(), "102");
}

TEST_F(UserProfileTest, AnAvatarOfTwoVideosStaysLockedAfterTheFirstAndIsChosenAfterTheSecond)
{
    PopupUserProfileController& profile = Open();
    PopupUserProfileCell& hare = Cell(profile, "avatar_hare");
    // The badge texts below hold only for an avatar of two videos, so a change in the avatar data
    // stops the test here.
    ASSERT_EQ(hare.avatarInfo().unlockValue, 2);
    EXPECT_EQ(hare.badge(), PopupUserProfileCell::Badge::Video);
    EXPECT_EQ(hare.badgeText(), "0/2");
    // Kept for two checks: one video must not change the chosen avatar, and after the second this
    // one must lose its selection.
    const std::string before = game().userAvatarId;

    // The call is static and names the avatar only by id, yet the open cell has to show the new
    // count at once.
    PopupUserProfileCell::VideoWatched("avatar_hare");
    EXPECT_EQ(hare.badgeText(), "1/2");
    EXPECT_FALSE(game().IsAvatarUnlocked("avatar_hare"));
    EXPECT_EQ(game().userAvatarId, before);

    // The second video unlocks and chooses in one step, with no press on the cell. Its badge goes
    // because nothing is left to watch.
    PopupUserProfileCell::VideoWatched("avatar_hare");
    EXPECT_EQ(game().userAvatarId, "avatar_hare");
    EXPECT_TRUE(hare.selected());
    EXPECT_EQ(hare.badge(), PopupUserProfileCell::Badge::None);
    EXPECT_FALSE(Cell(profile, before).selected());
    // The cheer is for the whole list and not just for the avatar chosen.
    for (const PopupUserProfileCell* cell : profile.avatarsList())
        EXPECT_EQ(cell->gameObject().GetComponentInChildren<Engine::Animator>()->state(), "happy") << cell->avatarInfo().id;
    const auto stored = Engine::PlayerPrefs::GetString(SavesManager::SAVE_DATA_KEY);
    EXPECT_NE(stored.find("avatar_hare"), std::string::npos) << "the videos count is written at once";
}

} // namespace
