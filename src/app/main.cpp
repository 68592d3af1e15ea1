#include "app/AppSession.h"
#include "app/BoardPreview.h"
#include "app/EngineShowcase.h"
#include "app/FrameStats.h"
#include "app/GameDriver.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"
#include "app/PhoneScreen.h"
#include "app/QuitSignals.h"
#include "app/SdlModule.h"
#include "app/ShiftedDeviceClock.h"
#include "app/TemplatePreview.h"

#include "engine/DataDirectory.h"
#include "engine/FolderLock.h"
#include "engine/Logger.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/Playfield.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace {

int RunHeadless(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir)
{
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            Engine::Logger::Error("cannot read script " + options.script);
            return 2;
        }
    }
    AppSession session(options, dataDir, nullptr);
    // Unless --size says otherwise, the headless screen matches the window's default: a phone in portrait.
    const LaunchOptions::Size size = options.ScreenSize();
    session.SetScreenSize(size.width, size.height);
    session.runtime().screen().SetMetrics(PhoneScreen::kMetrics);
    HeadlessDriver driver(session.runtime(), std::cout);
    driver.AddCommand("screenshot", [&session](std::istringstream& in) {
        std::string file;
        std::getline(in >> std::ws, file);
        SdlModule* sdl = file.empty() ? nullptr : SdlModule::Load();
        return sdl && sdl->SaveScreenshot(session.runtime(), file, PhoneScreen::Background());
    });
    // "resize WxH": the window resized, or the phone turned; the --safe-area insets stay.
    driver.AddCommand("resize", [&session, &driver](std::istringstream& in) {
        std::string text;
        in >> text;
        const auto resized = LaunchOptions::ParseSize(text);
        if (!resized)
            return false;
        session.SetScreenSize(resized->width, resized->height);
        driver.Frame();
        return true;
    });
    // "clock +SECONDS": the device clock moves on, as it would while the phone lies on the table.
    ShiftedDeviceClock deviceClock;
    TimeManager::UseDeviceClock(&deviceClock);
    struct RestoreClock {
        ~RestoreClock() { TimeManager::UseDeviceClock(nullptr); }
    } restoreClock;
    driver.AddCommand("clock", [&deviceClock, &driver](std::istringstream& in) {
        std::string shift;
        in >> shift;
        if (shift.size() < 2 || shift.front() != '+')
            return false;
        try {
            std::size_t used = 0;
            const long long seconds = std::stoll(shift.substr(1), &used);
            if (used != shift.size() - 1 || seconds < 0 || seconds > 10LL * 365 * 86400)
                return false;
            deviceClock.Advance(seconds);
        } catch (const std::exception&) {
            return false;
        }
        driver.Frame();
        return true;
    });
    std::vector<Engine::Subscription> boardEvents;
    if (options.board) {
        boardEvents = BoardPreview::Subscribe([&driver](nlohmann::json event) { driver.RecordEvent(std::move(event)); });
        Playfield* board = BoardPreview::Build(session.runtime(), *options.board);
        if (!board)
            return 2;
        driver.AddDumpMember("board", [board] { return BoardPreview::Dump(*board); });
        session.StartServicesAndAnalytics();
    } else if (options.templateName) {
        SavesManager::Instance()->Initialize();
        if (!TemplatePreview::Build(session.runtime(), *options.templateName))
            return 2;
        driver.AddDumpMember("template", [&options] { return nlohmann::json{{"name", *options.templateName}}; });
        session.StartServicesAndAnalytics();
    } else if (options.showcase) {
        SavesManager::Instance()->Initialize();
        const EngineShowcase* showcase = EngineShowcase::Build(session.runtime());
        if (!showcase)
            return 2;
        driver.AddDumpMember("showcase", [showcase] {
            return nlohmann::json{{"board", showcase->BoardText()},
                                  {"selected", showcase->selectedCell()},
                                  {"presses", showcase->presses()}};
        });
        session.StartServicesAndAnalytics();
    } else {
        boardEvents = BoardPreview::Subscribe([&driver](nlohmann::json event) { driver.RecordEvent(std::move(event)); });
        session.StartGame();
        GameDriver::AddGame(driver);
    }
    GameDriver::AddSession(driver, session);
    const int failures = driver.Run(options.script == "-" ? std::cin : file);
    if (options.stats)
        std::cerr << FrameStats::Line(driver.frameCounts(), session.runtime().time().realtimeSinceStartup) << '\n';
    return failures == 0 ? 0 : 1;
}

// The lock on the data folder, held for the whole run: two copies on one folder would
// overwrite each other's progress. Nullopt when there is no folder.
std::optional<Engine::FolderLock> LockDataFolder(const std::optional<std::filesystem::path>& dataDir)
{
    if (!dataDir)
        return std::nullopt;
    std::optional<Engine::FolderLock> lock(Engine::FolderLock::Take(*dataDir));
    if (lock->state() == Engine::FolderLock::State::Unavailable)
        Engine::Logger::Warning("Data directory: " + dataDir->string() + " cannot be locked (" + lock->why() +
                                "); another copy of the game playing on it would go unnoticed");
    return lock;
}

} // namespace

int main(int argc, char** argv)
{
    const LaunchOptions options = LaunchOptions::Parse(argc, argv);
    if (options.help) {
        std::cout << LaunchOptions::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "glyphica " GLYPHICA_VERSION "\n";
        return 0;
    }
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::cerr << "glyphica: " << error << '\n';
        std::cerr << LaunchOptions::Usage();
        return 2;
    }
    const std::optional<std::filesystem::path> dataDir = Engine::DataDirectory::Prepare("glyphica", options.dataDir);
    const std::optional<Engine::FolderLock> lock = LockDataFolder(dataDir);
    if (lock && lock->state() == Engine::FolderLock::State::InUse) {
        std::cerr << "glyphica: the data folder " << dataDir->string()
                  << " is in use by another running copy of the game; close that one, or start this one with another --data-dir\n";
        return 4;
    }
    QuitSignals::Install();
    if (options.headless)
        return RunHeadless(options, dataDir);
    SdlModule* sdl = SdlModule::Load();
    if (!sdl)
        return 3;
    return sdl->RunWindow(options, dataDir, [&options](AppSession& session) {
        Engine::Runtime& runtime = session.runtime();
        if (!options.board && !options.templateName && !options.showcase) {
            session.StartGame();
            return true;
        }
        const bool built = options.board        ? BoardPreview::Build(runtime, *options.board) != nullptr
                           : options.templateName ? TemplatePreview::Build(runtime, *options.templateName) != nullptr
                                                  : EngineShowcase::Build(runtime) != nullptr;
        if (built)
            session.StartServicesAndAnalytics();
        return built;
    });
}
