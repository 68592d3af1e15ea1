#pragma once

#include "app/DriverDeviceClock.h"
#include "app/LaunchOptions.h"

#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {
class TtfFontCache;
}

namespace Quorvane::Core::Installers {
class ProjectContext;
}

// One run of the game, shared by the window and the headless front ends: the
// player's data directory and preference store, the engine runtime with its
// systems installed, and the game's services once started.
class AppSession {
public:
    // The player's files are kept in `dataDir` (none: in memory only, for this run);
    // `clock` null: simulated time (headless), and the device clock moves with it.
    AppSession(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, std::unique_ptr<Engine::IClock> clock);
    ~AppSession();

    Engine::Runtime& runtime() { return *_runtime; }
    const std::filesystem::path& dataDir() const { return _dataDir; }
    Engine::PreferenceStore& preferences() { return *_preferences; }
    // The packaged fonts: the runtime measures text with them in every mode,
    // and the renderer draws with the same ones.
    const std::shared_ptr<Engine::TtfFontCache>& fonts() const { return _fonts; }
    // The device clock of simulated time; null with real time (the system's clock).
    DriverDeviceClock* driverClock() { return _driverClock.get(); }

    // Sets the screen size in pixels and applies the --safe-area insets to it.
    void SetScreenSize(int width, int height);
    // Insets the device reports (a browser's), in pixels as --safe-area takes them; applied
    // by the next SetScreenSize.
    void SetSafeArea(std::vector<int> insets) { _options.safeArea = std::move(insets); }

    // Starts the game's services: the loading pipeline runs from the next frame.
    void StartServices();
    // The development entries have no game manager to start the game's analytics: they start here, with the services.
    void StartServicesAndAnalytics();
    // Starts the game: the start scene with its splash, which starts the services.
    // False when it cannot start (logged); so does cannotStart() when a later scene cannot.
    bool StartGame();
    // The game cannot start: a scene of it could not be built, and the run is ending.
    bool cannotStart() const { return _cannotStart; }
    // Null until StartServices.
    Quorvane::Core::Installers::ProjectContext* services() const { return _services.get(); }

private:
    LaunchOptions _options;
    std::filesystem::path _dataDir;
    std::shared_ptr<Engine::PreferenceStore> _preferences;
    std::shared_ptr<Engine::TtfFontCache> _fonts;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::shared_ptr<DriverDeviceClock> _driverClock;
    std::unique_ptr<Quorvane::Core::Installers::ProjectContext> _services;
    bool _cannotStart = false;
};
