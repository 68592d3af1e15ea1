#pragma once

#include "game/analytics/core/ByteBrewAnalyticsManager.h"
#include "game/core/TemplateInstaller.h"

namespace Quorvane::Core::Platform::Analytics {

// The game-analytics service's back-end, from its template.
class ByteBrewInstaller final : public Quorvane::Core::Installers::TemplateInstaller<ByteBrewAnalyticsManager> {
public:
    using TemplateInstaller::TemplateInstaller;
};

} // namespace Quorvane::Core::Platform::Analytics
