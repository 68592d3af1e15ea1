/*
 * Runs the game as a process of its own and checks what `--template` and a damaged template do,
 * judging by exit code, error text and the JSON of each `dump`. The first two tests pass a whole
 * script to one driver run and read its dumps afterwards. The last keeps a single game alive over
 * several scripts, so it can show that play continues after a refusal.
 */
#include "support/AssetsCopy.h"
#include "support/DrivenGame.h"
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

TEST(TemplateScript, ATemplateIsShownAloneAndCanBeTapped)
{
    TempFolder data;
    const DriverRun run = RunDriver(data.path(), "wait 0.1\ntap BtnRight\ndump\n", {"--template", "Keyboard"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = run.Dumps();
    // Fatal, because the lines below index `dumps[0]`.
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["template"]["name"], "Keyboard");
    const auto* keyboard = FindInTree(dumps[0]["tree"], "Keyboard");
    ASSERT_NE(keyboard, nullptr);
    const auto* preview = FindInTree(dumps[0]["tree"], "Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ((*preview)["children"].size(), 2u) << "the paper and the template, nothing else";
    EXPECT_EQ(FindInTree(dumps[0]["tree"], "Showcase"), nullptr);
    const auto rect = (*keyboard)["rect"];
    // Elements 1 and 3 are added to get the bottom edge, so the check holds whatever the
    // template's height.
    EXPECT_NEAR(rect[1].get<double>() + rect[3].get<double>(), 1170.0, 1.0) << "at the bottom of the screen, as authored";
    EXPECT_FALSE(dumps[0].contains("showcase"));
}

TEST(TemplateScript, AHiddenTemplateIsShownAndARefusedOneEndsTheRun)
{
    TempFolder data;
    const DriverRun shown = RunDriver(data.path(), "dump\n", {"--template", "HintOverlay"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto dumps = shown.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto* overlay = FindInTree(dumps[0]["tree"], "HintOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ((*overlay)["active"], true);

    // Exit 2 comes with no dump although the script asks for one: the run ends before its first
    // command.
    const DriverRun missing = RunDriver(data.path(), "dump\n", {"--template", "NoSuchThing"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("Templates/NoSuchThing.json: no such template"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.Dumps().empty());

    // A name that climbs out of the folder gets a different message from a missing template, so
    // the two refusals can be told apart.
    const DriverRun outside = RunDriver(data.path(), "", {"--template", "../Settings/BoardTheme"});
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_NE(outside.err.find("--template takes a template's name"), std::string::npos) << outside.err;
}

TEST(TemplateScript, ADeeplyNestedTemplateIsRefusedInOneLineAndTheGameRunsOn)
{
    // The settings popup as 12,000 elements, each the only child of the one before.
    std::string deep;
    // Each level opens an object and an array, so 12,000 levels nest 24,000 deep before the leaf,
    // far past the limit of 128.
    for (int level = 0; level < 12000; ++level)
        deep += R"({"name": "E", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int level = 0; level < 12000; ++level)
        deep += "]}";
    AssetsCopy assets;
    assets.SetTemplate("PopupSettings", deep);
    TempFolder data;
    DrivenGame::PastTheTutorial(data);

    DrivenGame::Game game(data.path(), {}, {assets.Variable()});
    const auto dump = game.Do("wait 3\ntap Settings\nwait 1");
    EXPECT_EQ(dump["screen"], "Main");
    EXPECT_EQ(DrivenGame::Popup(dump, "Settings"), nullptr);
    // Exactly one popup also shows that the refused one left no entry behind.
    EXPECT_EQ(game.Do("tap Statistics\nwait 1")["popups"].size(), 1u) << "the game runs on";
    EXPECT_EQ(game.Quit(), 0) << game.err();
    const std::string refusal = "Templates/PopupSettings.json: nested deeper than 128 levels; the template is refused";
    EXPECT_THAT(game.err(), testing::HasSubstr(refusal));
}

} // namespace
