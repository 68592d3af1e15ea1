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
#include "game/puzzle/model/GlyphicaLevel.h"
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
    }

    void TearDown() override { _runtime.reset(); }

    // A new run of the game over the same store and device clock: a fresh engine
    // runtime with the test records, no shared managers and no listeners yet.
    void NewRun()
    {
        _runtime.reset();
        _runtime.emplace();
        Engine::PlayerPrefs::Use(*_runtime, _store);
        TimeManager::UseDeviceClock(*_runtime, deviceClock);
        ApplyConstants();
        AvatarsData::Instance() = nlohmann::json::parse(R"({"_avatarsList": [
            {"id": "free", "type": 0, "unlockValue": 0},
            {"id": "video3", "type": 1, "unlockValue": 3},
            {"id": "iq105", "type": 2, "unlockValue": 105},
            {"id": "strange", "type": 7, "unlockValue": 0}]})")
                                      .get<AvatarsData>();
    }

    Engine::Runtime& runtime() { return *_runtime; }

    // The test constants, with `overrides` on top, for this run and the next ones.
    void SetConstants(const nlohmann::json& overrides)
    {
        _constantOverrides = overrides;
        ApplyConstants();
    }

    // A level with `cells` open cells, one row, and the given quotation.
    static GlyphicaLevel Level(const std::string& name, std::size_t cells, const std::string& quote = "a quote")
    {
        GlyphicaLevel level(static_cast<std::int32_t>(cells), 0, quote, "", "", std::vector<std::string>(cells, "A"), std::vector<std::string>(cells, "0"), {});
        level.name = name;
        return level;
    }

    // The raises of an event while it lives: *counter is how many so far.
    class RaiseCounter {
    public:
        explicit RaiseCounter(const Engine::Event<>& event)
            : _count(std::make_shared<int>(0)), _subscription(event.Subscribe([count = _count] { ++*count; }))
        {
        }
        int operator*() const { return *_count; }

    private:
        std::shared_ptr<int> _count;
        Engine::Subscription _subscription;
    };
    static RaiseCounter CountRaises(const Engine::Event<>& event) { return RaiseCounter(event); }

    Engine::PreferenceStore& store() { return *_store; }

    std::shared_ptr<FakeDeviceClock> deviceClock = std::make_shared<FakeDeviceClock>();
    FakeDeviceClock& clock = *deviceClock;

private:
    void ApplyConstants()
    {
        nlohmann::json values = {{"_iqStartValue", 100}, {"_levelsToNextIq", 3}, {"_hintsStartValue", 3}, {"_freeHintsValue", 3},
            {"_hintsPackValue0", 3}, {"_livesCountMax", kLivesMax}, {"_liveAddCooldown", kCooldown}, {"_bannersOnLevel", 3},
            {"_intersOnLevel", 4}};
        if (_constantOverrides.is_object())
            values.update(_constantOverrides);
        GameConstants::Instance() = values.get<GameConstants>();
    }

    nlohmann::json _constantOverrides;
    std::shared_ptr<Engine::PreferenceStore> _store = Engine::PreferenceStore::InMemory();
    std::optional<Engine::Runtime> _runtime;
};
