/*
 * Turns an icon's name into text a label can draw. Show sets up the label and asks Text for the
 * character; Text looks the name up with Find and encodes its code point with Utf8. The table is
 * constant, so the pointers and spans handed out stay valid for the whole run, and a new icon
 * needs only a new row.
 */
#include "game/ui/IconFont.h"

#include "engine/Logger.h"
#include "engine/ui/Label.h"

#include <array>

namespace {

// Code points from the font's own list of glyph names (its stylesheet in the
// Debian package fonts-material-design-icons-iconfont 6.7.0).
constexpr std::array kIcons{
    IconFont::Icon{"back", "arrow_back", 0xE5C4},
    IconFont::Icon{"next", "arrow_forward", 0xE5C8},
    IconFont::Icon{"settings", "settings", 0xE8B8},
    IconFont::Icon{"help", "help", 0xE887},
    IconFont::Icon{"hint", "lightbulb", 0xE0F0},
    IconFont::Icon{"heart", "favorite", 0xE87D},
    IconFont::Icon{"home", "home", 0xE88A},
    IconFont::Icon{"restart", "replay", 0xE042},
    IconFont::Icon{"video", "videocam", 0xE04B},
    IconFont::Icon{"close", "close", 0xE5CD},
    IconFont::Icon{"play", "play_arrow", 0xE037},
    IconFont::Icon{"lock", "lock", 0xE897},
    IconFont::Icon{"star", "star", 0xE838},
    IconFont::Icon{"shop", "storefront", 0xEA12},
    IconFont::Icon{"cart", "shopping_cart", 0xE8CC},
    IconFont::Icon{"stats", "bar_chart", 0xE26B},
    IconFont::Icon{"profile", "account_circle", 0xE853},
    IconFont::Icon{"sound", "volume_up", 0xE050},
    IconFont::Icon{"soundOff", "volume_off", 0xE04F},
    IconFont::Icon{"music", "music_note", 0xE405},
    IconFont::Icon{"musicOff", "music_off", 0xE440},
    IconFont::Icon{"vibration", "vibration", 0xE62D},
    IconFont::Icon{"notifications", "notifications", 0xE7F4},
    IconFont::Icon{"notificationsOff", "notifications_off", 0xE7F6},
    IconFont::Icon{"motion", "animation", 0xE71C},
    IconFont::Icon{"check", "check", 0xE5CA},
    IconFont::Icon{"info", "info", 0xE88E},
    IconFont::Icon{"wifiOff", "wifi_off", 0xE648},
    IconFont::Icon{"timer", "timer", 0xE425},
    IconFont::Icon{"quote", "format_quote", 0xE244},
    IconFont::Icon{"iq", "psychology", 0xEA4A},
    IconFont::Icon{"trophy", "emoji_events", 0xEA23},
    IconFont::Icon{"levels", "task_alt", 0xE2E6},
    IconFont::Icon{"words", "text_fields", 0xE262},
    IconFont::Icon{"letters", "sort_by_alpha", 0xE053},
    IconFont::Icon{"day", "today", 0xE8DF},
    IconFont::Icon{"month", "calendar_month", 0xEBCC},
    IconFont::Icon{"event", "event", 0xE878},
    IconFont::Icon{"chapter", "bookmark", 0xE866},
    IconFont::Icon{"streak", "local_fire_department", 0xEF55},
    IconFont::Icon{"bestStreak", "military_tech", 0xEA3F},
};

// Encodes one code point in one to four bytes: in the longer forms the first byte carries the
// length mark and the top bits, and each following byte is 0x80 plus six bits. "back", 0xE5C4,
// becomes EE 97 84; the table's code points all take this three-byte branch. Shifts bind tighter
// than & and |, so the unbracketed terms shift first.
std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace

std::span<const IconFont::Icon> IconFont::Icons() { return kIcons; }

// Compares our name exactly, case included, and not the font's glyph name: "hint" is found,
// "lightbulb" is not. The first match wins, so a row repeating an earlier name would not be
// reached.
const IconFont::Icon* IconFont::Find(std::string_view name)
{
    for (const Icon& icon : kIcons)
        if (icon.name == name)
            return &icon;
    return nullptr;
}

std::string IconFont::Text(std::string_view name)
{
    if (const Icon* icon = Find(name))
        return Utf8(icon->codePoint);
    Engine::Logger::Warning("IconFont: no icon named '" + std::string(name) + "'");
    return {};
}

// An unknown name still switches the font and clears the text. The font and the rich-text setting
// stay on the label, so one reused for ordinary words needs both set again.
void IconFont::Show(Engine::Label& label, std::string_view name)
{
    label.SetFont(std::string(kFont));
    label.SetRichText(false);
    label.SetText(Text(name));
}
