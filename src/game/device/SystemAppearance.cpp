/*
 * Follows the system's colour preference: Initialize() takes this device's service unless one was
 * given and listens to it, and Follow() turns each answer into light or dark, raising the event
 * only on a change.
 */
#include "game/device/SystemAppearance.h"

using Preference = Platform::IAppearanceSettings::ColorScheme;

void SystemAppearance::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    if (!_service)
        _service = Platform::IAppearanceSettings::ForThisDevice();
    Own(_service->Listen([this](Preference preference) { Follow(preference); }));
}

void SystemAppearance::Follow(Preference preference)
{
    const ColorScheme scheme = preference == Preference::PreferDark ? ColorScheme::Dark : ColorScheme::Light;
    if (scheme == _colorScheme)
        return;
    _colorScheme = scheme;
    OnColorSchemeChanged.Raise();
}
