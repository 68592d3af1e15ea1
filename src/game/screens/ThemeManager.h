#pragma once

#include "engine/Event.h"
#include "game/core/Singleton.h"
#include "game/progress/SettingsSaves.h"

// The player's look: the theme chosen in the settings (System follows the desktop's
// or phone's light or dark) and the text size. A change shows at once: the colours
// are the shown theme's, what is on screen is built again in them, and every label
// is laid out again at the new size.
class ThemeManager : public Singleton<ThemeManager> {
public:
    using Theme = SettingsSaves::Theme;
    using TextSize = SettingsSaves::TextSize;

    // Once the saves are read: shows the saved look and follows the system's scheme.
    void Initialize();

    // The player's choices, saved with the settings at the next write.
    void SetTheme(Theme theme);
    void SetTextSize(TextSize size);
    Theme theme() const;
    TextSize textSize() const;

    // The theme whose colours are shown (System resolved): Light or Dark.
    Theme shownTheme() const;
    // How much larger than written the labels are drawn.
    float textScale() const;

private:
    // Shows what the saves and the system ask for; rebuilds only what changed.
    void Apply();

    bool _initialized = false;
};
