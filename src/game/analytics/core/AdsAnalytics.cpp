/*
 * Builds each event once and hands the same shared copy to the registered back-ends, which decide
 * for themselves whether to take it. Both CustomEvent forms end in one path: the event's own
 * parameters, then the defaults from the filler chain when asked for, then ForEachManager. The
 * sharing status is kept here too, so that back-ends registering later can be brought into line.
 */
#include "game/analytics/core/AdsAnalytics.h"

#include "engine/di/DiContainer.h"
#include "game/analytics/core/AnalyticsManager.h"

#include <algorithm>

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

AdsAnalytics::AdsAnalytics() : m_parametersFiller{&AdsAnalytics::SetDefaultParameters} {}

void AdsAnalytics::Inject(Engine::DiContainer& container)
{
    if (const AnalyticsStatus* status = container.TryResolve<AnalyticsStatus>())
        SendStatus = *status;
}

AdsAnalytics::AnalyticsParameters AdsAnalytics::SetDefaultParameters(std::optional<AnalyticsParameters> parameters)
{
    return parameters ? std::move(*parameters) : AnalyticsParameters();
}

template <class Visit>
void AdsAnalytics::ForEachManager(Visit visit)
{
    // A back-end that registers or unregisters while the others are visited is left out of this round.
    const std::vector<AnalyticsManager*> managers = m_managers;
    // The loop runs over the copy because a visit may change m_managers; the lookup compares
    // pointers only, so a back-end removed meanwhile is not dereferenced.
    for (AnalyticsManager* manager : managers)
        if (std::find(m_managers.begin(), m_managers.end(), manager) != m_managers.end())
            visit(*manager);
}

void AdsAnalytics::CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                               bool trackDefaultParams)
{
    AnalyticsEvent analyticsEvent(eventName);
    if (parameters)
        for (const auto& [name, value] : *parameters)
            analyticsEvent.AddParameter(name, value);
    CustomEvent(std::move(analyticsEvent), analyticsType, trackDefaultParams);
}

void AdsAnalytics::CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType, bool trackDefaultParams)
{
    if (trackDefaultParams) {
        std::optional<AnalyticsParameters> defaults = AnalyticsParameters();
        // Each filler receives the previous one's result, so their order matters.
        for (const auto& filler : m_parametersFiller)
            defaults = filler(std::move(defaults));
        // Defaults come after the event's own parameters, and AddParameter keeps the first value:
        // an event with level 3 keeps it when a default says level 1.
        for (auto& [name, value] : *defaults)
            analyticsEvent.AddParameter(name, std::move(value));
    }
    // One copy for every back-end that keeps it.
    const auto shared = std::make_shared<const AnalyticsEvent>(std::move(analyticsEvent));
    ForEachManager([&](AnalyticsManager& manager) { manager.CustomEvent(shared, analyticsType); });
}

void AdsAnalytics::RegisterAnalyticsManager(AnalyticsManager& manager)
{
    m_managers.push_back(&manager);
    if (manager.SendStatus != SendStatus)
        manager.OnShareAnalyticsDataValueSet(SendStatus);
}

void AdsAnalytics::UnregisterAnalyticsManager(AnalyticsManager& manager)
{
    m_managers.erase(std::remove(m_managers.begin(), m_managers.end(), &manager), m_managers.end());
}

void AdsAnalytics::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    // Stored before the round, so a back-end that registers during it is compared with the new
    // status.
    SendStatus = status;
    ForEachManager([&](AnalyticsManager& manager) { manager.OnShareAnalyticsDataValueSet(status); });
}

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
