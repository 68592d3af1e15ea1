#pragma once

#include "game/core/TemplateInstaller.h"
#include "game/core/firebase/FirebaseManager.h"

namespace Quorvane::Core::Platform::Analytics {
class FirebaseAnalyticsManager;
}

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

class FirebaseConfig;

// The Firebase module: its manager and its analytics back-end from their
// templates, its config, its loading waiter and the mapper the manager writes
// remote values with.
class FirebaseInstaller final : public Quorvane::Core::Installers::TemplateInstaller<FirebaseManager> {
public:
    FirebaseInstaller(const FirebaseManager* templateObject, FirebaseConfig* firebaseConfig,
                      const Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager* analytics = nullptr)
        : TemplateInstaller(templateObject), m_firebaseConfig(firebaseConfig), m_analytics(analytics)
    {
    }

    void InstallBindings() override;

private:
    FirebaseConfig* m_firebaseConfig;
    const Quorvane::Core::Platform::Analytics::FirebaseAnalyticsManager* m_analytics;
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
