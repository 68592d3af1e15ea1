/*
 * Passes analytics events to the Firebase SDK while the SDK object is present and FirebaseManager
 * reports ready. Init either sets the user property at once or subscribes to the readiness flag,
 * whose changes lead through OnInitialized to the base class. Inject must come before Init, since
 * both pointers are null until then.
 */
#include "game/core/firebase/FirebaseAnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/attribution/AnalyticsModel.h"
#include "game/analytics/core/AnalyticsStatusExtension.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "game/core/firebase/FirebaseManager.h"
#include "platform/IFirebaseAnalytics.h"

namespace Quorvane::Core::Platform::Analytics {

void FirebaseAnalyticsManager::Inject(Engine::DiContainer& container)
{
    AnalyticsManager::Inject(container);
    m_firebaseManager = container.TryResolve<FirebaseManager>();
    _sdk = container.TryResolve<::Platform::IFirebaseAnalytics>();
}

void FirebaseAnalyticsManager::OnDestroy()
{
    // The subscription's callback holds a raw `this`, so it must not outlive the component.
    _readiness.Dispose();
}

bool FirebaseAnalyticsManager::IsInitialized() const { return _sdk && m_firebaseManager && m_firebaseManager->IsReady.Value(); }

void FirebaseAnalyticsManager::Init()
{
    if (!m_firebaseManager) {
        Engine::Logger::Error("[FirebaseAnalyticsManager] No Firebase manager; Firebase events wait for good");
        return;
    }
    if (m_firebaseManager->IsReady.Value()) {
        SetUserProperty();
        return;
    }
    // A repeated Init keeps the running subscription, so one change of readiness does not run
    // OnInitialized twice.
    if (!_readiness.active())
        _readiness = m_firebaseManager->IsReady.ObserveChanges().Subscribe([this](const bool&) { OnInitialized(); });
}

void FirebaseAnalyticsManager::OnInitialized()
{
    if (_sdk)
        _sdk->SetAnalyticsCollectionEnabled(AnalyticsStatusExtension::IsEnabled(SendStatus));
    SetUserProperty();
    AnalyticsManager::OnInitialized();
}

void FirebaseAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status)
{
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Before Firebase is ready the SDK is left alone here; OnInitialized hands it SendStatus
    // later.
    if (IsInitialized())
        _sdk->SetAnalyticsCollectionEnabled(AnalyticsStatusExtension::IsEnabled(status));
}

void FirebaseAnalyticsManager::SetUserProperty()
{
    if (!_sdk || !m_analyticsModel)
        return;
    // A first launch one minute after the start of 1970 is sent as "60".
    const std::string installTime = std::to_string(m_analyticsModel->Data.m_firstLaunch.UnixSeconds());
    _sdk->SetUserProperty(kInstallTimeProperty, installTime);
    Engine::Logger::Info("Set user properties, install_dttm: " + installTime);
}

void FirebaseAnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    // An event that gets here while Firebase is not ready is not kept for later.
    if (IsInitialized())
        _sdk->LogEvent(eventName, AnalyticsValueConverter::ToFirebaseParameters(parameters));
}

} // namespace Quorvane::Core::Platform::Analytics
