#pragma once

#include "engine/Subscription.h"

#include <functional>
#include <memory>

namespace Platform {

// The system's appearance preferences that the game may follow: for now the
// colour scheme the player chose for the desktop (or the phone).
class IAppearanceSettings {
public:
    enum class ColorScheme { NoPreference = 0, PreferDark = 1, PreferLight = 2 };
    using Listener = std::function<void(ColorScheme)>;

    virtual ~IAppearanceSettings() = default;

    // The appearance settings of the device the game runs on (main thread, with a runtime).
    static std::shared_ptr<IAppearanceSettings> ForThisDevice();

    // Starts asking (the first call). Until the subscription ends, `listener` hears
    // on the main thread every answer from then on: the first (NoPreference when
    // there is nobody to ask) and each change after it.
    virtual Engine::Subscription Listen(Listener listener) = 0;
};

} // namespace Platform
