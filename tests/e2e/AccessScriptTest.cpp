// Played without much motion, by keyboard alone, and with the desktop's colour
// scheme read, through the binary.
#include "support/DrivenGame.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace DrivenGame;
using nlohmann::json;

// A returning player whose next step is the lesson's play button, with the hand on it.
TEST(AccessScript, WithLessMotionTheMainScreenRestsOnceTheHandHasTappedItsFirstCycles)
{
    for (const bool lessMotion : {false, true}) {
        SCOPED_TRACE(lessMotion);
        TempFolder data;
        PastTheTutorial(data, [lessMotion](json& saves) {
            saves["gameSaves"]["tutorialState"] = 9;
            saves["gameSaves"]["levelIndex"] = 1;
            saves["settingsSaves"]["reduceMotion"] = lessMotion;
        });
        Game game(data.path());
        const json dump = game.Do("wait 12");
        ASSERT_EQ(dump["screen"], "Main");
        EXPECT_EQ(dump["tutorial"]["hand"], "Play") << "it still shows where to tap";
        if (lessMotion)
            EXPECT_EQ(dump["frames"]["dueNow"], json::array()) << "nothing loops";
        else
            EXPECT_THAT(dump["frames"]["dueNow"].get<std::vector<std::string>>(), testing::Contains("Engine.TweenManager"))
                << "the hand taps for ever";
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
}

} // namespace
