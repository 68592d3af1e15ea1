/*
 * Seeds, loads and saves the analytics record through the injected storage. Inject comes before
 * Init, which asks whether a record is stored and then either loads it or fills in the launch
 * times and saves.
 */
#include "game/analytics/attribution/AnalyticsModel.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/core/IStorage.h"
#include "game/progress/TimeManager.h"

#include <stdexcept>

namespace Ads::Data {

void AnalyticsModel::Inject(Engine::DiContainer& container) { Storage = container.Resolve<Quorvane::Storage::IStorage>(); }

void AnalyticsModel::Init()
{
    if (!Storage) {
        Engine::Logger::Error("[AnalyticsModel] No storage; the analytics record lives for this run only");
        return;
    }
    _hasProperty = Storage->HasProperty(SavePath).Subscribe([this](const bool& stored) {
        if (stored) {
            _loading = Storage->Load(*this, SavePath).Subscribe([](const bool&) {});
            return;
        }
        const std::int64_t now = TimeManager::UtcNow().time_since_epoch().count();
        Data.m_firstLaunch = RoundTripDateTime::Utc(now);
        // Set one oneDay before the first launch, so the two already lie a day apart on the first
        // run.
        Data.m_lastLaunch = RoundTripDateTime::Local(now - TimeManager::oneDay, TimeManager::GmtTimeOffset());
        SaveData();
    });
}

void AnalyticsModel::SaveData()
{
    if (Storage)
        Storage->Save(*this, SavePath);
}

void AnalyticsModel::SetPersistence(const nlohmann::json& stored)
{
    if (!stored.is_object())
        throw std::invalid_argument(std::string("expected a JSON object, found ") + stored.type_name());
    // Filled apart from Data, so a field of the wrong type throws with the current record
    // untouched, and absent fields get defaults, not old values.
    AnalyticsData record;
    stored.get_to(record);
    Data = record;
}

} // namespace Ads::Data
