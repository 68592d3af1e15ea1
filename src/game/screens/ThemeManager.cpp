/*
 * Turns the saved theme and text size, together with the system's scheme, into what is on screen.
 * The setters and the scheme event all end in Apply, which compares the wanted look with the
 * current one and acts only on a difference. The choices live in the settings saves, so without
 * saves the getters fall back to System and Normal.
 */
#include "game/screens/ThemeManager.h"

#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/Label.h"
#include "game/device/SystemAppearance.h"
#include "game/progress/SavesManager.h"
#include "game/puzzle/BoardTheme.h"
#include "game/screens/ScreenManager.h"

void ThemeManager::Initialize()
{
    // A second call would subscribe to the scheme event again.
    if (_initialized)
        return;
    _initialized = true;
    SystemAppearance::OnColorSchemeChanged.Subscribe(*this, [this] { Apply(); });
    Apply();
}

ThemeManager::Theme ThemeManager::theme() const
{
    const SettingsSaves* settings = SavesManager::settingsSaves();
    return settings ? settings->theme : Theme::System;
}

ThemeManager::TextSize ThemeManager::textSize() const
{
    const SettingsSaves* settings = SavesManager::settingsSaves();
    return settings ? settings->textSize : TextSize::Normal;
}

void ThemeManager::SetTheme(Theme theme)
{
    // Without saves the choice is not kept, and Apply still sees System.
    if (SettingsSaves* settings = SavesManager::settingsSaves())
        settings->theme = theme;
    Apply();
}

void ThemeManager::SetTextSize(TextSize size)
{
    if (SettingsSaves* settings = SavesManager::settingsSaves())
        settings->textSize = size;
    Apply();
}

ThemeManager::Theme ThemeManager::shownTheme() const
{
    const Theme chosen = theme();
    if (chosen != Theme::System)
        return chosen;
    const SystemAppearance* system = SystemAppearance::Instance();
    // With no SystemAppearance, or a scheme other than Dark, System resolves to Light.
    return system && system->colorScheme() == SystemAppearance::ColorScheme::Dark ? Theme::Dark : Theme::Light;
}

float ThemeManager::textScale() const
{
    const BoardTheme& look = BoardTheme::Instance();
    switch (textSize()) {
    case TextSize::Large:
        return look.textScaleLarge;
    case TextSize::Larger:
        return look.textScaleLarger;
    case TextSize::Normal:
        break;
    }
    return 1.0f;
}

void ThemeManager::Apply()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    BoardTheme& look = BoardTheme::Instance();
    const char* colors = shownTheme() == Theme::Dark ? BoardTheme::kDarkTheme : BoardTheme::kLightTheme;
    // The order matters: the colours switch first, then the templates loaded so far are dropped,
    // and only then does Rebuild make the views again. If UseColorsOf returns false, none of the
    // three steps below runs.
    if (look.colorsOf() != colors && look.UseColorsOf(colors)) {
        Engine::KeyFocus::Of(runtime).SetRingStyle(look.focusRingStyle());
        Engine::TemplateLibrary::Of(runtime).ForgetLoaded();
        if (ScreenManager* screens = ScreenManager::Instance())
            screens->Rebuild();
    }
    // Checked apart from the colours, so a new text size alone does not rebuild the screens.
    if (runtime.screen().textScale() != textScale())
        Engine::Label::ScaleText(runtime, textScale());
}
