#pragma once

#include "game/analytics/attribution/AnalyticsData.h"
#include "engine/rx/IDisposable.h"
#include "game/core/IPersistence.h"

namespace Engine {
class DiContainer;
}

namespace Quorvane::Storage {
class IStorage;
}

namespace Ads::Data {

// The analytics record, kept through the storage under "AnalyticsData". Every
// change is saved at once, so reloading it loses nothing.
class AnalyticsModel final : public Quorvane::Storage::IPersistence {
public:
    static constexpr const char* SavePath = "AnalyticsData";

    void Inject(Engine::DiContainer& container);

    // Loads the stored record; on the first run makes it (first launch now) and stores it.
    void Init();
    void SaveData();

    bool GetJustCreate() const override { return JustCreate; }
    void SetJustCreate(bool value) override { JustCreate = value; }
    nlohmann::ordered_json GetPersistence() const override { return Data; }
    // Member by member: one that is missing or cannot be read starts as a returning player's, so
    // a damaged record never makes the install look new. Throws when `stored` is not an object.
    void SetPersistence(const nlohmann::json& stored) override;

    Quorvane::Storage::IStorage* Storage = nullptr;
    bool JustCreate = false;
    AnalyticsData Data;

private:
    // The record read last had members that could not be read.
    bool _repaired = false;
    // The storage's answers, one-shot.
    Engine::Rx::Subscription _hasProperty;
    Engine::Rx::Subscription _loading;
};

} // namespace Ads::Data
