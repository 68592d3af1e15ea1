// Opening the player's profile from the main screen, as the window shows it:
// every frame from the tap until the page is at rest, its logic and, when its
// picture changed, its drawing by the SDL renderer in software on a
// phone-sized target (540x1170). The time is the main thread's; pictures
// loaded on worker threads are not in it. bench/window measures the same
// opening in a real window.
#include "app/AppSession.h"
#include "app/PhoneScreen.h"

#include "engine/PreferenceStore.h"
#include "engine/SceneVersion.h"
#include "engine/SimulatedClock.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontCache.h"
#include "game/progress/SavesData.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/screens/PopupUserProfileController.h"
#include "game/screens/ScreenManager.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The page's crossfade and the grid's rise end well within this.
constexpr double kOpening = 1.0;

// A returning player's game on the main screen, with a renderer that has drawn it.
struct MainScreen {
    MainScreen()
    {
        SavesData returning;
        returning.gameSaves.tutorialState = TutorialState::Completed;
        returning.gameSaves.levelIndex = 5;
        // A level solved today: the header's ring shows the day's progress.
        returning.gameSaves.dailyLevels = 1;
        returning.gameSaves.dayTimestamp = TimeManager::Days();
        {
            auto store = Engine::PreferenceStore::Open(data / Engine::PreferenceStore::kFileName);
            store->SetString(SavesManager::SAVE_DATA_KEY, returning.ToJson());
            store->Save();
        }
        LaunchOptions options;
        options.headless = true;
        session = std::make_unique<AppSession>(options, data.path(), nullptr);
        session->SetScreenSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        session->runtime().screen().SetMetrics(PhoneScreen::kMetrics);
        session->StartGame();
        NewRenderer();
        Run(4.0); // the splash, both scenes and the main screen's entrance
    }

    // A renderer that has drawn nothing yet, as the window's at its first frame.
    void NewRenderer()
    {
        renderer = std::make_unique<Engine::SdlRenderer>(target->renderer(), fonts);
        renderer->SetClearColor(PhoneScreen::Background());
        Draw();
    }
    void Draw()
    {
        renderer->Render(session->runtime());
        SDL_RenderFlush(target->renderer());
        drawn = Engine::SceneVersion::Picture();
        ++frames;
    }
    // Frames as the window runs them: each one's logic, drawn when the picture changed.
    void Run(double seconds)
    {
        for (double left = seconds; left > 0; left -= kFrame) {
            session->runtime().simulatedClock()->Advance(kFrame);
            session->runtime().Tick();
            if (Engine::SceneVersion::Picture() != drawn)
                Draw();
        }
    }

    TempFolder data;
    std::unique_ptr<AppSession> session;
    std::unique_ptr<Engine::SdlOffscreenTarget> target =
        Engine::SdlOffscreenTarget::Create(PhoneScreen::kWidth, PhoneScreen::kHeight);
    // The renderer's fonts, kept from one renderer to the next as the window keeps its own.
    std::shared_ptr<Engine::TtfFontCache> fonts = std::make_shared<Engine::TtfFontCache>();
    std::unique_ptr<Engine::SdlRenderer> renderer;
    std::uint64_t drawn = 0;
    long frames = 0;
};

// The profile among the open popups, if it is there.
PopupUserProfileController* OpenProfile()
{
    for (PopupController* popup : ScreenManager::Instance()->popups())
        if (auto* profile = dynamic_cast<PopupUserProfileController*>(popup))
            return profile;
    return nullptr;
}

// Opens the profile and runs it to rest, then (untimed) closes it again.
void Open(benchmark::State& state, bool firstTime)
{
    MainScreen game;
    long drawnFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (firstTime)
            game.NewRenderer();
        const long before = game.frames;
        state.ResumeTiming();

        ScreenManager::Instance()->ShowUserProfile();
        game.Run(kOpening);

        state.PauseTiming();
        drawnFrames = game.frames - before;
        PopupUserProfileController* profile = OpenProfile();
        if (!profile) {
            state.SkipWithError("the profile did not open");
            break;
        }
        profile->Close();
        game.Run(kOpening);
        if (OpenProfile()) {
            state.SkipWithError("the profile did not close");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames_drawn"] = static_cast<double>(drawnFrames);
    state.counters["texture_kib"] = static_cast<double>(game.renderer->textureBytes()) / 1024.0;
}

// The first opening: nothing of the page has been drawn before.
void BM_ProfileOpensFirstTime(benchmark::State& state) { Open(state, true); }
BENCHMARK(BM_ProfileOpensFirstTime)->Unit(benchmark::kMillisecond);

// Opened again with the same renderer, after it closed.
void BM_ProfileOpensAgain(benchmark::State& state) { Open(state, false); }
BENCHMARK(BM_ProfileOpensAgain)->Unit(benchmark::kMillisecond);

} // namespace
