// The help button's four pages of rules through the binary: next, a swipe, the
// dots, the large close button on the last page, and what analytics hears.
#include "support/DrivenGame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using namespace DrivenGame;
using nlohmann::json;

json Pager(const json& dump)
{
    for (const auto& popup : dump["popups"])
        if (popup["type"] == "HowToPlay")
            return popup["pager"];
    return nullptr;
}

// The names of the popup events the in-house service was last sent, in order.
std::vector<std::string> PopupEvents(const json& dump)
{
    std::vector<std::string> names;
    for (const auto& [backend, state] : dump["analytics"]["backends"].items())
        for (const auto& event : state["last"])
            if (event["name"].get<std::string>().rfind("offer_", 0) == 0 && event["parameters"].value("popup_name", "") == "how_to_play")
                names.push_back(backend + " " + event["name"].get<std::string>());
    return names;
}

TEST(HowToPlayScript, FourPagesByNextOrSwipeThenTheLargeCloseButton)
{
    TempFolder data;
    {
        Game game(data.path());
        game.Do("wait 3");
        EXPECT_EQ(game.Quit(), 0) << game.err();
    }
    EditStoredSave(data, [](json& saves) {
        saves["gameSaves"]["tutorialState"] = 14;
        saves["gameSaves"]["levelIndex"] = 4;
    });
    Game game(data.path());
    json dump = game.Do("wait 3\ntap Play\nwait 1.5\ntap BtnHowTo\nwait 0.5");
    ASSERT_EQ(PopupTypes(dump), std::vector<std::string>{"HowToPlay"}) << "the help button opens the rules";
    EXPECT_EQ(Pager(dump), json({{"page", 0}, {"dots", 0}, {"next", "ready"}, {"gotIt", false}}));
    const auto shown = PopupEvents(dump);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "bytebrew offer_show_popup"), shown.end()) << ::testing::PrintToString(shown);

    // A second press while the page still slides does nothing.
    dump = game.Do("tap BtnNext");
    EXPECT_EQ(Pager(dump)["next"], "waiting");
    dump = game.Do("tap BtnNext\nwait 0.4");
    EXPECT_EQ(Pager(dump), json({{"page", 1}, {"dots", 1}, {"next", "ready"}, {"gotIt", false}}));

    // A swipe to the left turns the page too.
    dump = game.Do("down 400 600\nmove 300 600\nmove 150 600\nup 100 600\nwait 0.8");
    EXPECT_EQ(Pager(dump)["page"], 2);
    EXPECT_EQ(Pager(dump)["dots"], 2);

    dump = game.Do("tap BtnNext\nwait 0.4");
    EXPECT_EQ(Pager(dump), json({{"page", 3}, {"dots", 3}, {"next", nullptr}, {"gotIt", true}})) << "the last page offers the large close button";
    dump = game.Do("tap BtnGotIt\nwait 0.6");
    EXPECT_EQ(dump["popups"], json::array());
    const auto closed = PopupEvents(dump);
    EXPECT_NE(std::find(closed.begin(), closed.end(), "bytebrew offer_skip_popup"), closed.end()) << ::testing::PrintToString(closed);
    EXPECT_EQ(game.Quit(), 0) << game.err();
}

} // namespace
