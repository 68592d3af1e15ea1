#pragma once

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

    // Once: starts asking. `listener` hears on the main thread the first answer
    // (NoPreference when there is nobody to ask) and every change after it.
    virtual void Listen(Listener listener) = 0;
};

} // namespace Platform
