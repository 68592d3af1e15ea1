/*
 * Binds the manager's template, then the attribution id as a value fixed at install time, empty
 * without an SDK.
 */
#include "game/analytics/attribution/AppsflyerInstaller.h"

#include "engine/di/DiContainer.h"
#include "platform/IAppsFlyerSdk.h"

namespace Quorvane::Analytics::Appsflyer {

void AppsflyerInstaller::InstallBindings()
{
    BindTemplate(m_template);
    Container().Bind<std::string>().WithId(kAppsflyerIdName).FromValue(m_sdk ? m_sdk->GetAppsFlyerId() : std::string());
}

} // namespace Quorvane::Analytics::Appsflyer
