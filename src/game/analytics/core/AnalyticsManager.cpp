/*
 * Takes each event offered to a back-end and ignores it, queues it until the SDK is ready, or
 * passes it to the subclass's SendEvent and remembers it. Inject has to run before OnEnable,
 * because without the facade the component is not registered. The queue is emptied when the SDK
 * becomes ready or when sharing is allowed on a ready SDK, and queued events go back through the
 * same CustomEvent checks as new ones.
 */
#include "game/analytics/core/AnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/attribution/AnalyticsModel.h"
#include "game/analytics/core/IAnalyticsManagerRegistry.h"
#include "game/analytics/core/AnalyticsStatusExtension.h"

#include <string>
#include <utility>

namespace Quorvane::Core::Platform::Analytics {

void AnalyticsManager::Inject(Engine::DiContainer& container)
{
    m_analytics = container.Resolve<Quorvane::Core::Platform::Interfaces::IAnalyticsManagerRegistry>();
    m_analyticsModel = container.Resolve<::Ads::Data::AnalyticsModel>();
    // With no status bound, the one copied from the template stays.
    if (const AnalyticsStatus* status = container.TryResolve<AnalyticsStatus>())
        SendStatus = *status;
}

void AnalyticsManager::Awake()
{
    if (!gameObject().parent() && Engine::Runtime::HasCurrent())
        Engine::Runtime::Current().DontDestroyOnLoad(gameObject());
    if (m_analyticsModel)
        m_analyticsModel->Init();
}

void AnalyticsManager::OnEnable()
{
    if (m_analytics)
        m_analytics->RegisterAnalyticsManager(*this);
}

void AnalyticsManager::OnDisable()
{
    if (m_analytics)
        m_analytics->UnregisterAnalyticsManager(*this);
}

void AnalyticsManager::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType)
{
    // Checked before the shared copy is made, so an event for other services costs no copy.
    if (HasAll(analyticsType, GetAnalyticsType()))
        CustomEvent(std::make_shared<const AnalyticsEvent>(analyticsEvent), analyticsType);
}

void AnalyticsManager::CustomEvent(const std::shared_ptr<const AnalyticsEvent>& analyticsEvent, AnalyticsType analyticsType)
{
    if (!HasAll(analyticsType, GetAnalyticsType()) || SendStatus == AnalyticsStatus::Disabled)
        return;
    if (!IsInitialized()) {
        if (AwaitingAnalyticsEvents.size() >= kMaxAwaitingEvents) {
            // The exchange returns the old flag, so the warning comes once per filling and not for
            // each dropped event; sending or clearing the queue rearms it.
            if (!std::exchange(_awaitingFull, true))
                Engine::Logger::Warning("[AnalyticsManager] " + std::string(LowerCaseName(GetAnalyticsType())) + ": " +
                                        std::to_string(kMaxAwaitingEvents) +
                                        " events wait for its SDK, which is not ready; from now on the oldest make room");
            // With 500 waiting, the oldest goes and the new event joins the end, so the size stays
            // at 500.
            AwaitingAnalyticsEvents.pop_front();
        }
        AwaitingAnalyticsEvents.push_back(*analyticsEvent);
        return;
    }
    SendEvent(analyticsEvent->Name(), analyticsEvent->Parameters());
    Engine::Logger::Info("[event_" + std::string(LowerCaseName(GetAnalyticsType())) + "] " + analyticsEvent->ToString());
    _lastSent.push_back(analyticsEvent);
    if (_lastSent.size() > kRememberedEvents)
        _lastSent.pop_front();
}

void AnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    // Set before the queue is sent, because CustomEvent drops events while SendStatus is Disabled.
    SendStatus = status;
    if (status == AnalyticsStatus::Disabled) {
        AwaitingAnalyticsEvents.clear();
        _awaitingFull = false;
    } else if (IsInitialized()) {
        SendAwaitingEvents();
    }
}

void AnalyticsManager::OnInitialized()
{
    if (AnalyticsStatusExtension::IsEnabled(SendStatus))
        SendAwaitingEvents();
}

void AnalyticsManager::SendAwaitingEvents()
{
    // Taken out first: an event that still cannot go waits again rather than being lost with the list.
    std::deque<AnalyticsEvent> waiting;
    waiting.swap(AwaitingAnalyticsEvents);
    _awaitingFull = false;
    // The queue doesn't keep the set an event was addressed to; the back-end's own type is enough
    // to pass the address check again.
    for (const AnalyticsEvent& analyticsEvent : waiting)
        CustomEvent(analyticsEvent, GetAnalyticsType());
}

} // namespace Quorvane::Core::Platform::Analytics
