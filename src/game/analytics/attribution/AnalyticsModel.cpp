#include "game/analytics/attribution/AnalyticsModel.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/core/IStorage.h"
#include "game/progress/TimeManager.h"

#include <stdexcept>

namespace Ads::Data {

namespace {

// What a stored record that cannot be read (in part or at all) starts from. It was stored,
// so a run before this one counted a session and reported the install; when that was is not
// known, and now is the latest it can have been.
AnalyticsData Returning()
{
    const std::int64_t now = TimeManager::UtcNow().time_since_epoch().count();
    AnalyticsData data;
    data.m_firstLaunch = RoundTripDateTime::Utc(now);
    data.m_lastLaunch = RoundTripDateTime::Local(now - TimeManager::oneDay, TimeManager::GmtTimeOffset());
    data.m_sessionsCount = 1;
    return data;
}

bool ReadMember(const nlohmann::json& value, std::int32_t& field)
{
    if (!value.is_number_integer())
        return false;
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(INT32_MAX)
                                                 : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
    if (fits)
        field = value.get<std::int32_t>();
    return fits;
}

bool ReadMember(const nlohmann::json& value, RoundTripDateTime& field)
{
    const auto read = value.is_string() ? RoundTripDateTime::FromText(value.get<std::string>()) : std::nullopt;
    if (read)
        field = *read;
    return read.has_value();
}

} // namespace

void AnalyticsModel::Inject(Engine::DiContainer& container) { Storage = container.Resolve<Quorvane::Storage::IStorage>(); }

void AnalyticsModel::Init()
{
    if (!Storage) {
        Engine::Logger::Error("[AnalyticsModel] No storage; the analytics record lives for this run only");
        return;
    }
    _hasProperty = Storage->HasProperty(SavePath).Subscribe([this](const bool& stored) {
        if (stored) {
            _repaired = false;
            _loading = Storage->Load(*this, SavePath).Subscribe([this](const bool& loaded) {
                // The storage has said why it could not: the run goes on as a returning player's.
                if (!loaded)
                    Data = Returning();
                // Stored at once, so the next back-end's Init reads it without a second line.
                if (!loaded || _repaired)
                    SaveData();
            });
            return;
        }
        const std::int64_t now = TimeManager::UtcNow().time_since_epoch().count();
        Data.m_firstLaunch = RoundTripDateTime::Utc(now);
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
    AnalyticsData record = Returning();
    std::string unreadable;
    AnalyticsData::ForEachField(record, [&](const char* name, auto& field) {
        const auto found = stored.find(name);
        if (found == stored.end() || !ReadMember(*found, field))
            unreadable += (unreadable.empty() ? "" : ", ") + std::string(name);
    });
    _repaired = !unreadable.empty();
    if (_repaired)
        Engine::Logger::Error(std::string("[AnalyticsModel] ") + SavePath + " could not be read in full (" + unreadable
                              + "); those members start as a returning player's: the first launch now, one session before this one");
    Data = record;
}

} // namespace Ads::Data
