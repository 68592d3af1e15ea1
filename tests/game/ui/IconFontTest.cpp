/*
 * Checks the table of named icons against the font that is loaded for it, then checks how a label
 * shows an icon by name. The first test compares two independent readings of each glyph, SDL_ttf's
 * advance and the width measured for the icon's text. The second follows a known and an unknown
 * name through Show and Find.
 */
#include "game/ui/IconFont.h"

#include "engine/Runtime.h"
#include "engine/FreeTypeFontMetrics.h"
#include "engine/sdl/TtfFontCache.h"
#include "engine/ui/Label.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <set>

namespace {

TEST(IconFont, EveryIconIsAGlyphOfThePackagedFontAndItsTextIsThatGlyph)
{
    LogCapture log;
    Engine::TtfFontCache fonts;
    const Engine::FreeTypeFontMetrics metrics;
    // Opened at the metrics' reference size, so that the advance read below scales directly to the
    // measured width.
    TTF_Font* font = fonts.Get(IconFont::kFont, Engine::FreeTypeFontMetrics::kReferenceSize);
    ASSERT_NE(font, nullptr);
    ASSERT_STREQ(TTF_FontFaceFamilyName(font), "Material Icons") << "the icon font, not the default";

    std::set<std::string_view> names;
    for (const IconFont::Icon& icon : IconFont::Icons()) {
        SCOPED_TRACE(std::string(icon.name));
        EXPECT_TRUE(names.insert(icon.name).second) << "names are unique";
        ASSERT_TRUE(TTF_GlyphIsProvided32(font, icon.codePoint));
        int advance = 0;
        // The advance is in pixels at the reference size and is scaled to 64 for the comparison.
        // Text holding more than one glyph would normally measure wider.
        ASSERT_EQ(TTF_GlyphMetrics32(font, icon.codePoint, nullptr, nullptr, nullptr, nullptr, &advance), 0);
        // One glyph, the icon's: its text measures exactly that glyph's advance.
        EXPECT_FLOAT_EQ(metrics.MeasureWidth(IconFont::kFont, IconFont::Text(icon.name), 64.0f),
                        static_cast<float>(advance) * 64.0f / Engine::FreeTypeFontMetrics::kReferenceSize);
    }
    for (const char* wanted : {"back", "settings", "help", "hint", "heart", "home", "restart", "video", "close", "play",
                               "lock", "star", "shop", "cart", "stats", "profile", "sound", "music", "vibration",
                               "notifications", "check"})
        EXPECT_TRUE(names.contains(wanted)) << wanted;
    // Looking up the text of each listed icon must not raise the warning kept for unknown names.
    EXPECT_TRUE(log.lines().empty());
}

TEST(IconFont, ALabelShowsAnIconAndAnUnknownNameIsEmptyWithAWarning)
{
    Engine::Runtime runtime;
    auto& label = runtime.CreateObject("Icon").AddComponent<Engine::Label>();
    IconFont::Show(label, "hint");
    EXPECT_EQ(label.font(), IconFont::kFont);
    EXPECT_EQ(label.text(), "\xEE\x83\xB0"); // U+E0F0 lightbulb
    EXPECT_EQ(IconFont::Find("hint")->glyph, "lightbulb");

    // Capturing starts after the valid icon was shown, so the single warning belongs to the
    // unknown name.
    LogCapture log;
    IconFont::Show(label, "no-such-icon");
    // The earlier glyph is cleared, so a wrong name does not leave a stale icon on the label.
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(IconFont::Find("no-such-icon"), nullptr);
    ASSERT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Texts(Engine::LogLevel::Warning)[0].find("no-such-icon"), std::string::npos);
}

} // namespace
