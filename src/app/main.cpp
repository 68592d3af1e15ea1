#include "app/AppSession.h"
#include "app/BoardPreview.h"
#include "app/DesktopFrontEnd.h"
#include "app/EngineShowcase.h"
#include "app/ExitStatus.h"
#include "app/FrameStats.h"
#include "app/GameDriver.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchOptions.h"
#include "app/PhoneScreen.h"
#include "app/QuitSignals.h"
#include "app/TemplatePreview.h"

#include "engine/DataDirectory.h"
#include "engine/FolderLock.h"
#include "engine/Logger.h"
#include "engine/StrictNumber.h"
#include "engine/sdl/SdlScreenshot.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/Playfield.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>

namespace {

// What the command line asks to see, once it is up: the game, or one development entry.
struct Shown {
    // Not kNormal: nothing is shown, for that reason (logged).
    int status = ExitStatus::kNormal;
    Playfield* board = nullptr;
    const EngineShowcase* showcase = nullptr;
};

// Builds it, and starts the services (with the game, its splash does).
Shown Show(AppSession& session, const LaunchOptions& options)
{
    Engine::Runtime& runtime = session.runtime();
    Shown shown;
    // The analytics facade is there before any saves are read: it reports what reading them
    // changes (lives given back while the game was closed), as the game manager has it.
    AnalyticsManager::Instance();
    if (!options.board && !options.templateName && !options.showcase) {
        if (!session.StartGame())
            shown.status = ExitStatus::kCannotStart;
        return shown;
    }
    if (options.board) {
        bool noSuchLevel = false;
        shown.board = BoardPreview::Build(runtime, *options.board, noSuchLevel);
        if (!shown.board)
            shown.status = noSuchLevel ? ExitStatus::kUsage : ExitStatus::kCannotStart;
    } else if (options.templateName) {
        SavesManager::Instance()->Initialize();
        // A template the command line names that cannot be read is a bad argument.
        if (!TemplatePreview::Build(runtime, *options.templateName))
            shown.status = ExitStatus::kUsage;
    } else {
        SavesManager::Instance()->Initialize();
        shown.showcase = EngineShowcase::Build(runtime);
        if (!shown.showcase)
            shown.status = ExitStatus::kCannotStart;
    }
    if (shown.status == ExitStatus::kNormal)
        session.StartServicesAndAnalytics();
    return shown;
}

// The dump members and commands of what is shown.
void AddShownToDriver(HeadlessDriver& driver, const Shown& shown, const LaunchOptions& options)
{
    if (shown.board) {
        driver.AddDumpMember("board", [board = shown.board] { return BoardPreview::Dump(*board); });
    } else if (options.templateName) {
        driver.AddDumpMember("template", [&options] { return nlohmann::json{{"name", *options.templateName}}; });
    } else if (const EngineShowcase* showcase = shown.showcase) {
        driver.AddDumpMember("showcase", [showcase] {
            return nlohmann::json{{"board", showcase->BoardText()},
                                  {"selected", showcase->selectedCell()},
                                  {"presses", showcase->presses()}};
        });
    } else {
        GameDriver::AddGame(driver);
    }
}

int RunHeadless(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir)
{
    std::ifstream file;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            Engine::Logger::Error("cannot read script " + options.script);
            return ExitStatus::kUsage;
        }
    }
    AppSession session(options, dataDir, nullptr);
    // Unless --size says otherwise, the headless screen matches the window's default: a phone in portrait.
    const LaunchOptions::Size size = options.ScreenSize();
    session.SetScreenSize(size.width, size.height);
    session.runtime().screen().SetMetrics(PhoneScreen::kMetrics);
    HeadlessDriver driver(session.runtime(), std::cout);
    driver.AddCommand("screenshot", "screenshot FILE", [&session](ScriptArguments& in) {
        const auto file = in.Rest("FILE");
        if (!file)
            return false;
        return Engine::SdlScreenshot::Save(session.runtime(), session.fonts(), *file, PhoneScreen::Background()) ||
               in.Fail("no screenshot was written to " + ScriptArguments::Quoted(*file));
    });
    // "resize WxH": the window resized, or the phone turned; the --safe-area insets stay.
    driver.AddCommand("resize", "resize WxH", [&session, &driver](ScriptArguments& in) {
        const auto text = in.Word("WxH");
        if (!text || !in.End())
            return false;
        const auto resized = LaunchOptions::ParseSize(*text);
        if (!resized)
            return in.Expected("WxH in pixels, each from " + std::to_string(LaunchOptions::kMinSide) + " to " +
                                   std::to_string(LaunchOptions::kMaxSide),
                               *text);
        session.SetScreenSize(resized->width, resized->height);
        driver.Frame();
        return true;
    });
    // "clock +SECONDS": the device clock moves on, as it would while the phone lies on the table.
    driver.AddCommand("clock", "clock +SECONDS", [&deviceClock = *session.driverClock(), &driver](ScriptArguments& in) {
        constexpr std::int64_t kTenYears = 10LL * 365 * 86400;
        const auto shift = in.Word("+SECONDS");
        if (!shift || !in.End())
            return false;
        const auto seconds = shift->starts_with('+') ? Engine::StrictNumber::Integer(shift->substr(1), 0, kTenYears) : std::nullopt;
        if (!seconds)
            return in.Expected("+SECONDS from +0 to +" + std::to_string(kTenYears), *shift);
        deviceClock.Advance(*seconds);
        driver.Frame();
        return true;
    });
    // The board's events, of the game's board or the one alone, go into the dump's.
    std::vector<Engine::Subscription> boardEvents;
    if (!options.templateName && !options.showcase)
        boardEvents = BoardPreview::Subscribe([&driver](nlohmann::json event) { driver.RecordEvent(std::move(event)); });
    const Shown shown = Show(session, options);
    if (shown.status != ExitStatus::kNormal)
        return shown.status;
    AddShownToDriver(driver, shown, options);
    GameDriver::AddSession(driver, session);
    const int failures = driver.Run(options.script == "-" ? std::cin : file);
    if (options.stats)
        std::cerr << FrameStats::Line(driver.frameCounts(), session.runtime().time().realtimeSinceStartup) << '\n';
    if (session.cannotStart())
        return ExitStatus::kCannotStart;
    return failures == 0 ? ExitStatus::kNormal : ExitStatus::kScriptLineFailed;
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
    if (!options.errors.empty()) {
        for (const auto& error : options.errors)
            std::cerr << "glyphica: " << error << '\n';
        std::cerr << LaunchOptions::Usage();
        return ExitStatus::kUsage;
    }
    if (options.help) {
        std::cout << LaunchOptions::Usage();
        return ExitStatus::kNormal;
    }
    if (options.version) {
        std::cout << "glyphica " GLYPHICA_VERSION "\n";
        return ExitStatus::kNormal;
    }
    const std::optional<std::filesystem::path> dataDir = Engine::DataDirectory::Prepare("glyphica", options.dataDir);
    const std::optional<Engine::FolderLock> lock = LockDataFolder(dataDir);
    if (lock && lock->state() == Engine::FolderLock::State::InUse) {
        std::cerr << "glyphica: the data folder " << dataDir->string()
                  << " is in use by another running copy of the game; close that one, or start this one with another --data-dir\n";
        return ExitStatus::kFolderInUse;
    }
    QuitSignals::Install();
    if (options.headless)
        return RunHeadless(options, dataDir);
    return DesktopFrontEnd::Run(options, dataDir, [&options](AppSession& session) { return Show(session, options).status; });
}
