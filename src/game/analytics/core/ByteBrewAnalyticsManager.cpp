/*
 * Starts the ByteBrew SDK and forwards events to it with their values as text. Inject must run
 * before Awake, because Awake initialises the SDK that Inject found.
 */
#include "game/analytics/core/ByteBrewAnalyticsManager.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/analytics/core/AnalyticsValueConverter.h"
#include "platform/IByteBrewSdk.h"

namespace Quorvane::Core::Platform::Analytics {

void ByteBrewAnalyticsManager::Inject(Engine::DiContainer& container)
{
    AnalyticsManager::Inject(container);
    _sdk = container.TryResolve<::Platform::IByteBrewSdk>();
}

void ByteBrewAnalyticsManager::Awake()
{
    AnalyticsManager::Awake();
    // The SDK is optional: a missing one is logged once here, and SendEvent then drops its events
    // without a further message.
    if (_sdk)
        _sdk->InitializeByteBrew();
    else
        Engine::Logger::Error("[ByteBrewAnalyticsManager] No ByteBrew SDK; its events go nowhere");
}

void ByteBrewAnalyticsManager::SendEvent(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (_sdk)
        _sdk->NewCustomEvent(eventName, AnalyticsValueConverter::ToText(parameters));
}

} // namespace Quorvane::Core::Platform::Analytics
