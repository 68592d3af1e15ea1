/*
 * Puts one run of the game together and takes it apart again. The constructor chooses where
 * preferences are kept, builds the runtime on a real or simulated clock, then installs the fonts,
 * interface systems and templates the scenes rely on. The services come later, either straight
 * from StartServices or through the callback that StartGame gives the start scene. SetScreenSize
 * can be called again whenever the size or the insets change.
 */
#include "app/AppSession.h"

#include "app/DebugMenuOpener.h"
#include "app/EngineShowcase.h"

#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/UiSystems.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/wiring/GameComponents.h"
#include "game/wiring/ProjectContext.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/BoardTheme.h"
#include "game/screens/SplashScreenController.h"
#include "platform/HouseAdNetwork.h"
#include "platform/IAmplitudeClient.h"

AppSession::AppSession(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir, std::unique_ptr<Engine::IClock> clock)
    : _options(options)
{
    if (dataDir) {
        _dataDir = *dataDir;
        _preferences = Engine::PreferenceStore::Open(_dataDir / Engine::PreferenceStore::kFileName);
    } else {
        // Progress cannot be kept, but the game can still be played.
        Engine::Logger::Error("No usable data directory; progress will not be saved");
        _preferences = Engine::PreferenceStore::InMemory();
    }
    // Read before the clock is moved away: afterwards the pointer is null and each run would look
    // simulated.
    const bool simulated = !clock;
    _runtime = std::make_unique<Engine::Runtime>(std::move(clock));
    Engine::PlayerPrefs::Use(*_runtime, _preferences);
    if (simulated) {
        // Whatever the game reads as time comes from the script's clocks.
        _driverClock = std::make_shared<DriverDeviceClock>(_runtime->clock(), options.deviceTime);
        TimeManager::UseDeviceClock(*_runtime, _driverClock);
    }
    // A script's time is its own: it asks a time server only when told which.
    if (options.timeServerHost)
        TimeManager::UseServers(*_runtime, {*options.timeServerHost}, options.timeServerPort);
    else if (simulated)
        TimeManager::UseServers(*_runtime, {}, 0);
    _fonts = std::make_shared<Engine::TtfFontCache>();
    _runtime->SetFontMetrics(std::make_shared<Engine::TtfFontMetrics>(_fonts));
    Engine::InstallUiSystems(*_runtime);
    Engine::TweenManager::Of(*_runtime);
    Engine::TemplateLibrary& templates = Engine::TemplateLibrary::Of(*_runtime);
    GameComponents::Register(templates);
    Engine::KeyFocus::Of(*_runtime).SetRingStyle(BoardTheme::Instance().focusRingStyle());
    Platform::HouseAdNetwork::RegisterViews(templates.registry());
    EngineShowcase::Register(templates.registry());
}

AppSession::~AppSession()
{
    // The services go first, as they were given a bare pointer to the driver clock and run on the
    // runtime. The runtime goes before the fonts it measures with. The remaining members, among
    // them the preferences and the driver clock, are released after this body.
    _services.reset();
    _runtime.reset();
    _fonts.reset();
}

void AppSession::SetScreenSize(int width, int height)
{
    Engine::Screen& screen = _runtime->screen();
    screen.SetSize(width, height);
    if (const auto& insets = _options.safeArea) {
        const float left = static_cast<float>((*insets)[0]), top = static_cast<float>((*insets)[1]);
        const float right = static_cast<float>((*insets)[2]), bottom = static_cast<float>((*insets)[3]);
        // The insets come as left, top, right, bottom and must be four values, while the area is
        // given by its lower left corner and its size. On a 1000 by 2000 screen, insets 10, 80,
        // 20, 40 give {10, 40, 970, 1880}.
        screen.SetSafeArea({left, bottom, screen.width() - left - right, screen.height() - top - bottom});
    }
}

void AppSession::StartServices()
{
    // A second call does nothing, so the start scene's callback can follow an earlier start.
    if (_services)
        return;
    using Quorvane::Core::Installers::ProjectContext;
    _services = std::make_unique<ProjectContext>(
        ProjectContext::ForThisDevice({_dataDir, _options.analyticsEndpoint, _options.analyticsCaFile, _options.headless, _driverClock.get()}));
    // On a full disk the player's progress comes first: the analytics queue gives up its room.
    _preferences->SetRoomMaker([inhouse = std::weak_ptr(_services->platformServices().amplitude)] {
        // The store is shared and may outlive the services, so the client is held weakly; once it
        // is gone the answer is false, no room made.
        const auto client = inhouse.lock();
        return client && client->GiveUpDiskSpace();
    });
    // Runs last, so services() already answers and the room maker is in place while the services
    // start.
    _services->Start();
}

void AppSession::StartServicesAndAnalytics()
{
    StartServices();
    // Looked up only now, after the services have been started.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Initialize();
}

bool AppSession::StartGame()
{
    // Both callbacks keep `this`, so the session must stay where it is while the scenes can run.
    // The second one sets the flag before it asks the application to quit.
    SplashScreenController::RegisterScenes(*_runtime, [this] { StartServices(); }, [this] {
        _cannotStart = true;
        _runtime->application().Quit();
    });
    _runtime->scenes().LoadScene(SplashScreenController::kStartScene);
    if (_options.debugMenu)
        DebugMenuOpener::Install(*_runtime);
    // Catches a failure raised while the calls above ran; one that comes later shows only through
    // cannotStart().
    return !_cannotStart;
}
