#pragma once

#include "game/analytics/attribution/AppsFlyerManager.h"
#include "game/core/TemplateInstaller.h"

namespace Quorvane::Analytics::Appsflyer {

// The attribution SDK's manager from its template, and the attribution id as
// the string "appsflyer_id", read from the SDK now.
class AppsflyerInstaller final : public Quorvane::Core::Installers::TemplateInstaller<AppsFlyerManager> {
public:
    static constexpr const char* kAppsflyerIdName = "appsflyer_id";

    AppsflyerInstaller(const AppsFlyerManager* templateObject, ::Platform::IAppsFlyerSdk* sdk) : TemplateInstaller(templateObject), m_sdk(sdk)
    {
    }

    void InstallBindings() override;

private:
    ::Platform::IAppsFlyerSdk* m_sdk;
};

} // namespace Quorvane::Analytics::Appsflyer
