// The player's look through the binary: the theme chosen in the settings and kept
// after a restart, System following the desktop's scheme from a settings portal of
// the test's own, and the text size.
#include "support/DrivenGame.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace DrivenGame;
using nlohmann::json;

// The paper of theme `name` as the layout dump writes colours.
std::string Paper(const std::string& name)
{
    const json theme = json::parse(std::ifstream(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Settings" / "Themes" / (name + ".json")));
    std::string hex = theme["paper"].get<std::string>() + "ff";
    for (char& c : hex)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hex;
}

// The colour the open screen's background is drawn in.
std::string ScreenPaper(const json& dump)
{
    for (const json& element : dump["layout"]["elements"])
        if (element["path"] == "ScreenMain/Background")
            return element["color"];
    ADD_FAILURE() << "the main screen's background is not drawn";
    return "";
}

TEST(ThemeScript, TheDarkThemeAndLargerTextChosenInTheSettingsShowAtOnceAndAreKeptAfterARestart)
{
    PrivateSessionBus bus; // with no portal: the desktop prefers nothing
    const std::vector<std::string> environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()};
    TempFolder data;
    PastTheTutorial(data);
    {
        Game game(data.path(), {}, environment);
        json dump = game.Do("wait 3");
        EXPECT_EQ(dump["look"]["theme"], "system");
        EXPECT_EQ(dump["look"]["shown"], "light");
        EXPECT_EQ(ScreenPaper(dump), Paper("Light"));
        dump = game.Do("tap Settings\nwait 1\ntap RowTheme\nwait 0.3");
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["choices"]["theme"], "Light");
        dump = game.Do("tap RowTheme\nwait 0.3");
        ASSERT_NE(Popup(dump, "Settings"), nullptr) << "the settings stay open, built again in the new look";
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["choices"]["theme"], "Dark");
        EXPECT_EQ(dump["look"]["shown"], "dark");
        EXPECT_EQ(ScreenPaper(dump), Paper("Dark")) << "the screen under them too";
        dump = game.Do("tap RowTextSize\nwait 0.3\ntap RowTextSize\nwait 0.3");
        EXPECT_EQ(Popup(dump, "Settings")->at("settings")["choices"]["textSize"], "Larger");
        EXPECT_FLOAT_EQ(dump["look"]["textScale"].get<float>(), 1.3f);
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    Game again(data.path(), {}, environment);
    const json dump = again.Do("wait 3");
    EXPECT_EQ(dump["stored"]["settingsSaves"]["theme"], 2);
    EXPECT_EQ(dump["look"]["theme"], "dark");
    EXPECT_EQ(dump["look"]["textSize"], "larger");
    EXPECT_EQ(ScreenPaper(dump), Paper("Dark"));
    EXPECT_EQ(again.Quit(), 0) << again.err();
}

// Dumps until the screen is drawn on `paper` (20 s of real time at most: the portal answers on its own thread).
json WaitForPaper(Game& game, const std::string& paper)
{
    json dump = game.Do("wait 0.05");
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         ScreenPaper(dump) != paper && std::chrono::steady_clock::now() < end;)
        dump = game.Do("wait 0.05");
    EXPECT_EQ(ScreenPaper(dump), paper);
    return dump;
}

// System follows the desktop: light, then dark when it switches; a theme of the
// player's own stays whatever the desktop prefers.
TEST(ThemeScript, SystemFollowsTheDesktopsSchemeAndAChosenThemeStays)
{
    PrivateSessionBus bus;
    FakeSettingsPortal portal(bus.address(), {2});
    TempFolder data;
    PastTheTutorial(data);
    Game game(data.path(), {}, {"DBUS_SESSION_BUS_ADDRESS=" + bus.address()});
    json dump = game.Do("wait 3");
    EXPECT_EQ(dump["device"]["colorScheme"], "light");
    EXPECT_EQ(ScreenPaper(dump), Paper("Light"));
    portal.Change(1);
    dump = WaitForPaper(game, Paper("Dark"));
    EXPECT_EQ(dump["look"]["shown"], "dark");
    dump = game.Do("look light normal\nwait 0.1");
    EXPECT_EQ(ScreenPaper(dump), Paper("Light"));
    EXPECT_EQ(dump["device"]["colorScheme"], "dark") << "the desktop still prefers dark";
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
