#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"
#include "platform/IAppearanceSettings.h"

#include <memory>

// The system's colour scheme as the game follows it: dark when the desktop (or
// the phone) prefers dark, light otherwise, also while it has not answered, when
// it prefers nothing and when there is nobody to ask. Nothing applies a theme
// from it yet; the themes will read it and hear its changes.
class SystemAppearance : public Singleton<SystemAppearance> {
public:
    enum class ColorScheme { Light, Dark };

    // The scheme changed (raised only on a change).
    static inline Engine::Event<> OnColorSchemeChanged{Engine::kClassWide};

    // Before Initialize: the system's settings to ask instead of this device's.
    void UseService(std::shared_ptr<Platform::IAppearanceSettings> service) { _service = std::move(service); }
    // Once: starts listening to the system.
    void Initialize();

    ColorScheme colorScheme() const { return _colorScheme; }

private:
    void Follow(Platform::IAppearanceSettings::ColorScheme preference);

    std::shared_ptr<Platform::IAppearanceSettings> _service;
    ColorScheme _colorScheme = ColorScheme::Light;
    bool _initialized = false;
};
