#pragma once

#include "game/core/TemplateInstaller.h"
#include "game/core/firebase/FirebaseManager.h"

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

class FirebaseConfig;

// The Firebase module: its manager from the template, its config, its loading
// waiter and the mapper the manager writes remote values with.
class FirebaseInstaller final : public Quorvane::Core::Installers::TemplateInstaller<FirebaseManager> {
public:
    FirebaseInstaller(const FirebaseManager* templateObject, FirebaseConfig* firebaseConfig)
        : TemplateInstaller(templateObject), m_firebaseConfig(firebaseConfig)
    {
    }

    void InstallBindings() override;

private:
    FirebaseConfig* m_firebaseConfig;
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
