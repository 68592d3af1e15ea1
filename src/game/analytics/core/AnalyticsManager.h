#pragma once

#include "engine/Component.h"
#include "engine/di/IInjectable.h"
#include "game/analytics/core/AnalyticsEvent.h"
#include "game/analytics/core/AnalyticsStatus.h"
#include "game/analytics/core/AnalyticsType.h"

#include <deque>
#include <memory>
#include <string>

namespace Ads::Data {
class AnalyticsModel;
}

namespace Quorvane::Core::Platform::Interfaces {
class IAnalyticsManagerRegistry;
}

namespace Quorvane::Core::Platform::Analytics {

// The base of the back-ends, one per service: a scene component that, while
// enabled, is registered with the analytics facade and takes the events
// addressed to its service. Events wait until its SDK is ready; the player's
// data-sharing status drops them (Disabled) or lets them through.
//
// Subclasses derive through Engine::ComponentOf<Subclass, AnalyticsManager>
// and call the base first from Inject, Awake and OnShareAnalyticsDataValueSet.
class AnalyticsManager : public Engine::Component, public Engine::IInjectable {
public:
    // How many sent events each back-end remembers for the driver's dump.
    static constexpr std::size_t kRememberedEvents = 8;
    // How many events wait at most for an SDK that is not ready (one that never starts, as
    // Firebase without its address, would otherwise keep every event of the run).
    static constexpr std::size_t kMaxAwaitingEvents = 500;

    AnalyticsManager() = default;
    // A copy from the template starts fresh: registered nowhere, nothing waiting.
    AnalyticsManager(const AnalyticsManager& other) : Engine::Component(other), Engine::IInjectable(other), SendStatus(other.SendStatus) {}

    // This back-end's service.
    virtual AnalyticsType GetAnalyticsType() const = 0;
    // The SDK is ready to send.
    virtual bool IsInitialized() const = 0;

    // The facade, the analytics record and the status (when one is bound).
    void Inject(Engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status);
    // The SDK has become ready: the waiting events go, unless sharing is off.
    virtual void OnInitialized();

    // Takes the event when every flag of this back-end is in `analyticsType`.
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType);
    // The same for an event the facade shares among the back-ends, which keep it without copying.
    void CustomEvent(const std::shared_ptr<const AnalyticsEvent>& analyticsEvent, AnalyticsType analyticsType);

    // The last events sent, oldest first.
    const std::deque<std::shared_ptr<const AnalyticsEvent>>& LastSentEvents() const { return _lastSent; }

    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;
    // Oldest first.
    std::deque<AnalyticsEvent> AwaitingAnalyticsEvents;

protected:
    virtual void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;

    Quorvane::Core::Platform::Interfaces::IAnalyticsManagerRegistry* m_analytics = nullptr;
    ::Ads::Data::AnalyticsModel* m_analyticsModel = nullptr;

private:
    void SendAwaitingEvents();

    std::deque<std::shared_ptr<const AnalyticsEvent>> _lastSent;
    // The waiting list has been full since it was last sent or cleared.
    bool _awaitingFull = false;
};

} // namespace Quorvane::Core::Platform::Analytics
