#pragma once

#include "game/analytics/attribution/FacebookManager.h"
#include "game/core/TemplateInstaller.h"

namespace Quorvane::Analytics::Facebook {

// The social SDK's manager, from its template.
class FacebookInstaller final : public Quorvane::Core::Installers::TemplateInstaller<FacebookManager> {
public:
    using TemplateInstaller::TemplateInstaller;
};

} // namespace Quorvane::Analytics::Facebook
