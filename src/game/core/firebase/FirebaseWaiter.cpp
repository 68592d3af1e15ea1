/*
 * Holds the loading until Firebase's start-up answers are in or time has run out. Execute
 * subscribes to the manager's flags and to timers; their callbacks raise three booleans, and a
 * check on every frame completes the step once all three are up. A fetch already tried or the
 * remote values' time-out completes it directly. Complete takes effect once: it starts the
 * analytics back-end, drops the subscriptions and then tells the base class.
 */
#include "game/core/firebase/FirebaseWaiter.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/FrameStreams.h"
#include "game/core/firebase/FirebaseAnalyticsManager.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "game/core/firebase/FirebaseManager.h"

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

using Engine::Rx::FrameStreams;

namespace {
// Lets only a change to true through, since the flags can also be set to false.
bool IsTrue(const bool& value) { return value; }
} // namespace

void FirebaseWaiter::Inject(Engine::DiContainer& container)
{
    AbstractWaiter::Inject(container);
    m_config = container.Resolve<FirebaseConfig>();
    m_firebaseManager = container.Resolve<FirebaseManager>();
    m_firebaseAnalyticsManager = container.TryResolve<Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager>();
}

void FirebaseWaiter::Execute()
{
    if (!m_config || !m_firebaseManager) {
        Engine::Logger::Error("[FirebaseWaiter] No Firebase manager to wait for");
        Complete();
        return;
    }
    // The callbacks below need not know of each other: whichever comes last, the next frame's
    // check sees all three booleans.
    m_subscribers.push_back(FrameStreams::EveryUpdate().Subscribe([this](const long&) {
        if (m_tokenReceived && m_analyticsIdReceived && m_fetchConfigsCompleted)
            Complete();
    }));

    // A flag raised before Execute brings no further change to observe, so its present value is
    // read first.
    if (m_firebaseManager->IsDeviceTokenReceived.Value()) {
        m_tokenReceived = true;
    } else {
        m_subscribers.push_back(m_firebaseManager->IsDeviceTokenReceived.ObserveChanges().Where(IsTrue).Subscribe([this](const bool&) {
            m_tokenReceived = true;
        }));
        // A missing token is given up after three seconds without ending the whole wait.
        m_subscribers.push_back(FrameStreams::Timer(WaitDeviceTokenTimeoutSec).Subscribe([this](const Engine::Rx::Unit&) {
            // Only a token that is still missing has timed out.
            if (_completed || m_tokenReceived)
                return;
            Engine::Logger::Warning("Get firebase device token timeout");
            m_tokenReceived = true;
        }));
    }

    if (m_firebaseManager->IsAnalyticsIdReceived.Value())
        m_analyticsIdReceived = true;
    else
        m_subscribers.push_back(m_firebaseManager->IsAnalyticsIdReceived.ObserveChanges().Where(IsTrue).Subscribe([this](const bool&) {
            m_analyticsIdReceived = true;
        }));

    if (!m_config->m_isRemoteConfigEnable) {
        m_fetchConfigsCompleted = true;
        // Nothing else bounds the wait for the analytics id then; the remote values' time-out does.
        m_subscribers.push_back(FrameStreams::Timer(m_config->m_waitRemotesTimeout).Subscribe([this](const Engine::Rx::Unit&) { Complete(); }));
        return;
    }
    if (m_firebaseManager->IsFetchTried.Value()) {
        ApplyFetchedConfigs();
        Complete();
        return;
    }
    // Completion is left to the frame check, as the token or the id may still be missing.
    m_subscribers.push_back(m_firebaseManager->IsFetchTried.ObserveChanges().Where(IsTrue).Subscribe([this](const bool&) {
        ApplyFetchedConfigs();
        m_fetchConfigsCompleted = true;
    }));
    // With the default of 10 seconds, a wait still open at that point ends with whatever values
    // are active, announced as possibly stale.
    m_subscribers.push_back(FrameStreams::Timer(m_config->m_waitRemotesTimeout).Subscribe([this](const Engine::Rx::Unit&) {
        if (_completed)
            return;
        m_firebaseManager->UpdateConfigs(true);
        Complete();
    }));
}

// The argument means "may be stale": a successful fetch passes false, a failed one true.
void FirebaseWaiter::ApplyFetchedConfigs() { m_firebaseManager->UpdateConfigs(!m_firebaseManager->IsFetched.Value()); }

void FirebaseWaiter::Complete()
{
    if (_completed)
        return;
    // Set before anything else runs, so a timer or a nested call that gets here again returns at
    // once.
    _completed = true;
    if (m_firebaseAnalyticsManager)
        m_firebaseAnalyticsManager->Init();
    // The callbacks hold a raw `this`, so they are dropped before the base class reports the end.
    Unsubscribe();
    AbstractWaiter::Complete(true);
}

void FirebaseWaiter::Unsubscribe()
{
    std::vector<Engine::Rx::Subscription> subscribers;
    // The member is emptied first, so disposing cannot disturb the loop, and a second call, as
    // from the destructor, finds nothing to do.
    subscribers.swap(m_subscribers);
    for (auto& subscription : subscribers)
        subscription.Dispose();
}

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
