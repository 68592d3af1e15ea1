#pragma once

#include "support/GameTemplates.h"

#include "app/PhoneScreen.h"
#include "engine/KeyCode.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/progress/TimeManager.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/UiSystems.h"
#include "game/ads/AdsManager.h"
#include "game/progress/GameConstants.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/model/LevelsLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>

// An ads manager that a test steers: a network still starting, a full-screen advert showing.
class StandInAds : public AdsManager {
public:
    bool isInitializationInProgress() const override { return initialising; }
    bool isFullScreenAdsShowing() const override { return showing; }
    // Both flags are read at each query, so a test can flip them in the middle of a run.
    bool initialising = false;
    bool showing = false;
};

// A phone-sized run of the game's screens on simulated time over an in-memory
// store, with the saves started and the game's templates known.
class ScreensFixture : public testing::Test {
protected:
    void SetUp() override
    {
        _runtime.emplace();
        if (!assets.empty())
            Engine::Resources::SetRoot(*_runtime, assets);
        Engine::InstallUiSystems(*_runtime);
        _runtime->screen().SetSize(PhoneScreen::kWidth, PhoneScreen::kHeight);
        _runtime->screen().SetMetrics(PhoneScreen::kMetrics);
        GameTemplates(*_runtime);
        // The game starts network time; a test asks no server.
        TimeManager::UseServers(*_runtime, {}, 0);
        SavesManager::Instance()->Initialize();
        LevelsLoader::Instance()->Initialize();
    }

    void TearDown() override { _runtime.reset(); }

    Engine::Runtime& runtime() { return *_runtime; }
    // The packaged files of the run, set before SetUp; empty: the game's.
    std::filesystem::path assets;

    // Takes the ads manager's place for the run; before anything asks for the real one.
    StandInAds& InstallAds()
    {
        Engine::SceneObject& object = _runtime->CreateObject("AdsManager");
        _runtime->DontDestroyOnLoad(object);
        return object.AddComponent<StandInAds>();
    }
    GameSaves& game() { return *SavesManager::gameSaves(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the tick, so each tick sees a time one sixtieth of a second
            // later than the last.
            _runtime->simulatedClock()->Advance(1.0 / 60.0);
            _runtime->Tick();
        }
    }
    // Adding 0.5 rounds to the nearest frame; a plain cast could lose one when a product such as
    // 2.9 * 60 lands just under 174.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Takes two frames, one with the key down and one after its release, so two calls in a row
    // count as two presses.
    void Press(Engine::KeyCode key)
    {
        _runtime->input().PressKey(key);
        Frames(1);
        _runtime->input().ReleaseKey(key);
        Frames(1);
    }

    static void SetConstants(const nlohmann::json& overrides)
    {
        nlohmann::json values = {{"_iqStartValue", 100}, {"_levelsToNextIq", 3}, {"_hintsStartValue", 3},
                                 {"_freeHintsValue", 3}, {"_hintsPackValue0", 3}, {"_livesCountMax", 5},
                                 {"_liveAddCooldown", 1800}, {"_bannersOnLevel", 3}, {"_intersOnLevel", 4}};
        // Overrides replace values by key and the rest keep the defaults above. Each call starts
        // from those defaults again, so overrides of an earlier call do not carry over.
        values.update(overrides);
        GameConstants::Instance() = values.get<GameConstants>();
    }

private:
    std::optional<Engine::Runtime> _runtime;
};
