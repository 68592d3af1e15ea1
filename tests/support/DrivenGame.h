#pragma once

#include "engine/PreferenceStore.h"
#include "game/progress/SavesManager.h"
#include "support/DriverProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The game binary driven as a player plays it, for the end-to-end tests: the
// running game, the levels' answers, and the stored save changed as a later
// state of play would leave it.
namespace DrivenGame {

using nlohmann::json;

// A running game and what it last dumped.
class Game {
public:
    explicit Game(const std::filesystem::path& data, const std::vector<std::string>& extra = {},
                  const std::vector<std::string>& environment = {})
        : _session(data, extra, environment)
    {
    }

    json Do(const std::string& lines)
    {
        EXPECT_TRUE(_session.Send(lines + "\ndump\n"));
        const auto dump = _session.ReadDump();
        EXPECT_TRUE(dump.has_value()) << "the game stopped";
        return dump.value_or(json::object());
    }
    // What the game still dumps after `lines`; none when it ended first.
    std::optional<json> Ends(const std::string& lines)
    {
        _session.Send(lines);
        return _session.ReadDump();
    }
    int Quit()
    {
        _session.Send("quit\n");
        return _session.Finish();
    }
    const std::string& err() const { return _session.err(); }

private:
    DriverSession _session;
};

inline json Level(const std::string& name)
{
    std::ifstream file(std::filesystem::path(GLYPHICA_ASSETS_DIR) / "Levels" / (name + ".json"));
    return json::parse(file);
}

// The answer of the active cell, read off the level the dump names.
inline std::string RightLetter(const json& dump)
{
    const json level = Level(dump["gameScreen"]["levelName"]);
    return level["solution"][dump["board"]["activeCell"].get<std::size_t>()];
}

// A letter the keyboard takes that is not the active cell's answer.
inline std::string WrongLetter(const json& dump)
{
    const json level = Level(dump["gameScreen"]["levelName"]);
    const std::string right = RightLetter(dump);
    std::set<std::string> refused;
    for (const auto& key : dump["board"]["disabledKeys"])
        refused.insert(key.get<std::string>());
    for (const auto& key : dump["board"]["lockedKeys"])
        refused.insert(key.get<std::string>());
    for (const auto& letter : level["solution"]) {
        const std::string value = letter;
        if (value.size() == 1 && std::isalpha(static_cast<unsigned char>(value[0])) && value != right && !refused.contains(value))
            return value;
    }
    ADD_FAILURE() << "no wrong letter to type";
    return "Q";
}

// The open popup of that type in a dump; null when there is none.
inline const json* Popup(const json& dump, const std::string& type)
{
    for (const auto& popup : dump["popups"])
        if (popup["type"] == type)
            return &popup;
    return nullptr;
}

// The first active element of that name in a dump's tree (or below `elements`); null when there is none.
inline const json* Element(const json& elements, const std::string& name)
{
    for (const auto& element : elements) {
        if (!element["active"].get<bool>())
            continue;
        if (element["name"] == name)
            return &element;
        if (const json* found = element.contains("children") ? Element(element["children"], name) : nullptr)
            return found;
    }
    return nullptr;
}

inline std::vector<std::string> PopupTypes(const json& dump)
{
    std::vector<std::string> types;
    for (const auto& popup : dump["popups"])
        types.push_back(popup["type"]);
    return types;
}

// Types the active cell's answer until the level is solved; returns the last dump.
inline json SolveLevel(Game& game, json dump)
{
    for (int typed = 0; typed < 400 && dump["board"].is_object() && dump["board"]["activeCell"] != -1; ++typed)
        dump = game.Do("type " + RightLetter(dump));
    return dump;
}

// Waits, a tenth of a second at a time, until the lesson's hand points somewhere
// (at most `seconds`); returns the dump that shows it.
inline json WaitForHand(Game& game, double seconds = 5.0)
{
    json dump = game.Do("wait 0.1");
    for (double waited = 0.1; waited < seconds && dump["tutorial"]["hand"].is_null(); waited += 0.1)
        dump = game.Do("wait 0.1");
    return dump;
}

// Level 1 as the lesson leads a new player through it, pressing only what the
// hand points at: each key of the first word, a cell of the second word, then
// the rest of the phrase. Starts on the game screen; ends with the level solved.
inline json PlayGuidedFirstLevel(Game& game)
{
    json dump = WaitForHand(game);
    while (dump["tutorial"]["state"].get<int>() < 7) {
        const std::string hand = dump["tutorial"]["hand"].is_string() ? dump["tutorial"]["hand"].get<std::string>() : "";
        if (hand.rfind("key ", 0) != 0) {
            ADD_FAILURE() << "the hand points at no key in step " << dump["tutorial"]["state"];
            return dump;
        }
        game.Do("type " + hand.substr(4));
        dump = WaitForHand(game);
    }
    const std::string cell = dump["tutorial"]["hand"].is_string() ? dump["tutorial"]["hand"].get<std::string>() : "";
    EXPECT_EQ(cell.rfind("cell ", 0), 0u) << "the second word starts with a tap on a cell";
    dump = game.Do("tap Cell " + cell.substr(std::min<std::size_t>(cell.size(), 5)) + "\nwait 1.2");
    return SolveLevel(game, dump);
}

// The stored record, changed by `edit`, as a later state of play would leave it.
inline void EditStoredSave(const TempFolder& data, const std::function<void(json&)>& edit)
{
    auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
    json saves = json::parse(store->GetString(SavesManager::SAVE_DATA_KEY));
    edit(saves);
    store->SetString(SavesManager::SAVE_DATA_KEY, saves.dump());
    ASSERT_TRUE(store->Save());
}

// A save made by a first run, then changed by `edit` with the tutorial done.
inline void PastTheTutorial(const TempFolder& data, const std::function<void(json&)>& edit = {})
{
    {
        Game game(data.path());
        game.Do("wait 3");
        game.Quit();
    }
    EditStoredSave(data, [&edit](json& saves) {
        saves["gameSaves"]["tutorialState"] = 14;
        if (edit)
            edit(saves);
    });
}

} // namespace DrivenGame
