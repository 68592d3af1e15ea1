#pragma once

#include "engine/PlayerPrefs.h"
#include "engine/PreferenceStore.h"
#include "engine/Runtime.h"
#include "game/progress/AvatarsData.h"
#include "game/progress/GameConstants.h"
#include "game/progress/GameSaves.h"
#include "game/progress/GameplaySaves.h"
#include "game/progress/SavesManager.h"
#include "game/progress/TimeManager.h"
#include "game/puzzle/GlyphicaLevel.h"
#include "support/FakeDeviceClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// An in-memory store, a fake clock and small authored records with known values:
// cap 5 lives, one life per 1800 s, IQ from 100 with one point per 3 levels, 3 starting hints.
class ProgressTestBase : public testing::Test {
protected:
    static constexpr std::int32_t kCooldown = 1800;
    static constexpr std::int32_t kLivesMax = 5;

    void SetUp() override
    {
        NewRun();
        Engine::PlayerPrefs::Use(_store.get());
        TimeManager::UseDeviceClock(&clock);
        SetConstants({});
        AvatarsData::Instance() = nlohmann::json::parse(R"({"_avatarsList": [
            {"id": "free", "type": 0, "unlockValue": 0},
            {"id": "video3", "type": 1, "unlockValue": 3},
            {"id": "iq105", "type": 2, "unlockValue": 105},
            {"id": "strange", "type": 7, "unlockValue": 0}]})")
                                      .get<AvatarsData>();
        ClearListeners();
    }

    void TearDown() override
    {
        _runtime.reset();
        SavesManager::Reset();
        TimeManager::Reset();
        ClearListeners();
        Engine::PlayerPrefs::Use(nullptr);
        TimeManager::UseDeviceClock(nullptr);
        GameConstants::ClearCache();
        AvatarsData::ClearCache();
    }

    // A new run of the game over the same store: a fresh engine runtime, no shared managers yet.
    void NewRun()
    {
        _runtime.reset();
        SavesManager::Reset();
        TimeManager::Reset();
        _runtime.emplace();
    }

    Engine::Runtime& runtime() { return *_runtime; }

    // The test constants, with `overrides` on top.
    static void SetConstants(const nlohmann::json& overrides)
    {
        nlohmann::json values = {{"_iqStartValue", 100}, {"_levelsToNextIq", 3}, {"_hintsStartValue", 3}, {"_freeHintsValue", 3},
            {"_hintsPackValue0", 3}, {"_livesCountMax", kLivesMax}, {"_liveAddCooldown", kCooldown}, {"_bannersOnLevel", 3},
            {"_intersOnLevel", 4}};
        if (overrides.is_object())
            values.update(overrides);
        GameConstants::Instance() = values.get<GameConstants>();
    }

    static void ClearListeners()
    {
        GameplaySaves::OnMistakesCountChanged.Clear();
        GameSaves::OnHintsCountChanged.Clear();
        GameSaves::OnLivesCountChanged.Clear();
        GameSaves::OnDailyProgressChanged.Clear();
        GameSaves::OnAvatarChanged.Clear();
        TimeManager::OnTimeManagerUpdated.Clear();
    }

    // A level with `cells` open cells, one row, and the given quotation.
    static GlyphicaLevel Level(const std::string& name, std::size_t cells, const std::string& quote = "a quote")
    {
        GlyphicaLevel level(static_cast<std::int32_t>(cells), 0, quote, "", "", std::vector<std::string>(cells, "A"), std::vector<std::string>(cells, "0"), {});
        level.name = name;
        return level;
    }

    // Counts the raises of `notification` while the test runs.
    static std::shared_ptr<int> CountRaises(Engine::Notification& notification)
    {
        auto count = std::make_shared<int>(0);
        notification.Add([count] { ++*count; });
        return count;
    }

    Engine::PreferenceStore& store() { return *_store; }

    FakeDeviceClock clock;

private:
    std::unique_ptr<Engine::PreferenceStore> _store = Engine::PreferenceStore::InMemory();
    std::optional<Engine::Runtime> _runtime;
    // A fresh manager starts uncorrected, so no clock offset leaks from one test to the next.
    TimeManager _time;
};
