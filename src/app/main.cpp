#include "app/AppSession.h"
#include "app/BoardPreview.h"
#include "app/DesktopFrontEnd.h"
#include "app/EngineShowcase.h"
#include "app/FrameStats.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"
#include "app/PhoneScreen.h"
#include "app/QuitSignals.h"
#include "app/ServicesDump.h"
#include "app/TemplatePreview.h"

#include "engine/Logger.h"
#include "engine/sdl/SdlScreenshot.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/Playfield.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace {

int RunHeadless(const LaunchOptions& options)
{
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            Engine::Logger::Error("cannot read script " + options.script);
            return 2;
        }
    }
    AppSession session(options, nullptr);
    // The headless screen matches the window's default: a phone in portrait.
    session.SetScreenSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
    session.runtime().screen().SetMetrics(PhoneScreen::kMetrics);
    HeadlessDriver driver(session.runtime(), std::cout);
    driver.AddCommand("screenshot", [&session](std::istringstream& in) {
        std::string file;
        std::getline(in >> std::ws, file);
        return !file.empty() &&
               Engine::SdlScreenshot::Save(session.runtime(), session.fonts(), file, PhoneScreen::kBackground);
    });
    // Until the game manager exists, the driver starts the saves the way it will.
    SavesManager::Instance()->Initialize();
    // "saves" is the record in memory; "stored" the text the store last wrote (or read).
    driver.AddDumpMember("saves", [] {
        const SavesData* saves = SavesManager::saves();
        return saves ? nlohmann::ordered_json::parse(saves->ToJson()) : nlohmann::ordered_json();
    });
    driver.AddDumpMember("stored", [&session] {
        const auto text = session.preferences().StoredString(SavesManager::SAVE_DATA_KEY);
        if (!text)
            return nlohmann::ordered_json();
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(*text, nullptr, false);
        return record.is_discarded() ? nlohmann::ordered_json(*text) : record;
    });
    std::vector<Engine::Subscription> boardEvents;
    if (options.board) {
        boardEvents = BoardPreview::Subscribe([&driver](nlohmann::json event) { driver.RecordEvent(std::move(event)); });
        Playfield* board = BoardPreview::Build(session.runtime(), *options.board);
        if (!board)
            return 2;
        driver.AddDumpMember("board", [board] { return BoardPreview::Dump(*board); });
    } else if (options.templateName) {
        if (!TemplatePreview::Build(session.runtime(), *options.templateName))
            return 2;
        driver.AddDumpMember("template", [&options] { return nlohmann::json{{"name", *options.templateName}}; });
    } else {
        // Until the game's screens exist, the engine showcase is what there is to see.
        const EngineShowcase* showcase = EngineShowcase::Build(session.runtime());
        if (!showcase)
            return 2;
        driver.AddDumpMember("showcase", [showcase] {
            return nlohmann::json{{"board", showcase->BoardText()},
                                  {"selected", showcase->selectedCell()},
                                  {"presses", showcase->presses()}};
        });
    }
    // Until the splash exists, the services start beside whatever is shown.
    session.StartServices();
    driver.AddDumpMember("loading", [&session] { return ServicesDump::Loading(*session.services()); });
    driver.AddDumpMember("remoteConfig", [&session] { return ServicesDump::RemoteConfig(*session.services()); });
    driver.AddDumpMember("analytics", [&session] { return ServicesDump::Analytics(*session.services()); });
    const int failures = driver.Run(options.script == "-" ? std::cin : file);
    if (options.stats)
        std::cerr << FrameStats::Line(driver.frameCounts(), session.runtime().time().realtimeSinceStartup) << '\n';
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const LaunchOptions options = LaunchOptions::Parse(argc, argv);
    if (options.help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::cerr << "glyphica: " << error << '\n';
        std::cerr << LaunchOptions::Usage();
        return 2;
    }
    QuitSignals::Install();
    if (options.headless)
        return RunHeadless(options);
    return DesktopFrontEnd::Run(options, [&options](Engine::Runtime& runtime) {
        if (options.board)
            return BoardPreview::Build(runtime, *options.board) != nullptr;
        if (options.templateName)
            return TemplatePreview::Build(runtime, *options.templateName) != nullptr;
        return EngineShowcase::Build(runtime) != nullptr;
    });
}
