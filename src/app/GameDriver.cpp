/*
 * Registers the game's dump members and script commands with a driver as callbacks. Nothing is
 * read at registration: each callback looks up the saves, services or screens when it runs, so
 * registering can come before any of them exist. The session's callbacks hold a reference to it,
 * so the session must outlive their use. A command does its work, runs a frame and then reports
 * whether it succeeded.
 */
#include "app/GameDriver.h"

#include "app/AdsCommands.h"
#include "app/AppSession.h"
#include "app/ChallengesDump.h"
#include "app/GameDump.h"
#include "app/HeadlessDriver.h"
#include "app/ServicesDump.h"

#include "engine/JsonReader.h"
#include "game/progress/SavesManager.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ThemeManager.h"

#include <nlohmann/json.hpp>

void GameDriver::AddSession(HeadlessDriver& driver, AppSession& session)
{
    // "saves" is the record in memory; "stored" the text the store last wrote (or read).
    driver.AddDumpMember("saves", [] {
        const SavesData* saves = SavesManager::saves();
        return saves ? nlohmann::ordered_json::parse(saves->ToJson()) : nlohmann::ordered_json();
    });
    driver.AddDumpMember("stored", [&session] {
        const auto text = session.preferences().StoredString(SavesManager::SAVE_DATA_KEY);
        if (!text)
            return nlohmann::ordered_json();
        std::string error;
        // Stored text that does not parse is shown as a plain JSON string, so the dump still
        // reveals what the store holds; no stored text gives null.
        auto record = Engine::JsonReader::Read<nlohmann::ordered_json>(*text, error);
        return record ? std::move(*record) : nlohmann::ordered_json(*text);
    });
    // The services start with the splash: until then these members are null.
    const auto services = [&session] { return session.services(); };
    // Turns a ServicesDump reader into a callback that gives null until the services exist. It
    // copies the services lambda and the function pointer, so the callback stays valid after this
    // function returns. The readers build plain json, which sorts its keys, and the conversion
    // keeps that order.
    const auto member = [services](nlohmann::json (*read)(Quorvane::Core::Installers::ProjectContext&)) {
        return [services, read] { return services() ? nlohmann::ordered_json(read(*services())) : nlohmann::ordered_json(); };
    };
    driver.AddDumpMember("loading", member(&ServicesDump::Loading));
    driver.AddDumpMember("remoteConfig", member(&ServicesDump::RemoteConfig));
    driver.AddDumpMember("analytics", member(&ServicesDump::Analytics));
    driver.AddDumpMember("ads", member(&ServicesDump::Ads));
    driver.AddDumpMember("houseAds", member(&ServicesDump::HouseAds));
    // Takes the lookup itself, not its present result, as the services may not have started yet.
    AdsCommands::Install(driver, services);
}

void GameDriver::AddGame(HeadlessDriver& driver)
{
    driver.AddDumpMember("screen", [] { return nlohmann::ordered_json(GameDump::Screen()); });
    driver.AddDumpMember("popups", [] { return nlohmann::ordered_json(GameDump::Popups()); });
    driver.AddDumpMember("header", [] { return nlohmann::ordered_json(GameDump::Header()); });
    driver.AddDumpMember("gameScreen", [] { return nlohmann::ordered_json(GameDump::GameScreen()); });
    driver.AddDumpMember("board", [] { return nlohmann::ordered_json(GameDump::Board()); });
    driver.AddDumpMember("tutorial", [] { return nlohmann::ordered_json(GameDump::Tutorial()); });
    driver.AddDumpMember("device", [] { return nlohmann::ordered_json(GameDump::Device()); });
    driver.AddDumpMember("look", [] { return nlohmann::ordered_json(GameDump::Look()); });
    driver.AddDumpMember("daily", [] { return nlohmann::ordered_json(ChallengesDump::Daily()); });
    driver.AddDumpMember("event", [] { return nlohmann::ordered_json(ChallengesDump::Event()); });
    // A development entry: the testers' menu, which nothing in the game opens.
    driver.AddCommand("debug-menu", "debug-menu", [&driver](ScriptArguments& in) {
        if (!in.End())
            return false;
        ScreenManager* screens = ScreenManager::Instance();
        if (!screens || !screens->activeScreen())
            return in.Fail("the debug menu opens over a screen, and none is shown yet");
        // The frame runs even when the popup is refused, so the result is kept until after it.
        const bool opened = screens->ShowCheatPopup();
        driver.Frame();
        return opened || in.Fail("the debug menu is open already, or cannot be shown");
    });
    // The player's look chosen as the settings' rows choose it.
    driver.AddCommand("look", "look system|light|dark normal|large|larger", [&driver](ScriptArguments& in) {
        const auto theme = in.Choice({"system", "light", "dark"});
        // The size is read only after a valid theme, so the one test of size below covers both
        // words: "look dark" fails for want of a size, while "look dark large" passes.
        const auto size = theme ? in.Choice({"normal", "large", "larger"}) : std::nullopt;
        if (!size || !in.End())
            return false;
        ThemeManager* themes = ThemeManager::Instance();
        // Both must be there before anything is set, so a refused command leaves the look
        // unchanged.
        if (!themes || !SavesManager::settingsSaves())
            return in.Fail("the saves have not been read yet");
        using Theme = ThemeManager::Theme;
        using TextSize = ThemeManager::TextSize;
        // Choice admits only the listed words, so the last branch of each chain stands for
        // "system" and "normal". A word added to a list needs a branch here, or it would silently
        // act as one of those.
        themes->SetTheme(*theme == "light" ? Theme::Light : *theme == "dark" ? Theme::Dark : Theme::System);
        themes->SetTextSize(*size == "large" ? TextSize::Large : *size == "larger" ? TextSize::Larger : TextSize::Normal);
        driver.Frame();
        return true;
    });
}
