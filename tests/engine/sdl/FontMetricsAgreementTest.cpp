// The layout measures text with FreeTypeFontMetrics, in every mode; the window draws
// it with SDL_ttf. The two must agree to the pixel, or text would be laid out for a
// width it is not drawn at (a font that kerns or joins its letters in SDL_ttf would
// show here).

#include "engine/FreeTypeFontMetrics.h"
#include "engine/Resources.h"
#include "engine/Unicode.h"
#include "engine/sdl/TtfFontCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <set>
#include <string>

namespace Engine {
namespace {

// Every text the game ships: the levels' quotations, authors and descriptions, and the
// texts of the views' descriptions.
std::set<std::string> ShippedTexts()
{
    std::set<std::string> texts;
    const auto collect = [&texts](const nlohmann::json& value, const auto& self) -> void {
        if (value.is_string() && !value.get_ref<const std::string&>().empty())
            texts.insert(value.get<std::string>());
        else if (value.is_structured())
            for (const auto& entry : value)
                self(entry, self);
    };
    const std::filesystem::path root = Resources::Root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Levels")) {
        if (entry.path().extension() != ".json")
            continue;
        const auto level = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
        if (level.is_object())
            for (const char* member : {"quote", "author", "description"})
                if (level.contains(member))
                    collect(level[member], collect);
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Templates"))
        if (entry.path().extension() == ".json")
            collect(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false), collect);
    return texts;
}

// Icons: texts of code points in the Private Use Area, one glyph each in the icon font.
bool IsIcons(const std::string& text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto point = Unicode::Next(text, at);
        if (!point || *point < 0xE000 || *point > 0xF8FF)
            return false;
    }
    return true;
}

TEST(FontMetricsAgreementTest, EveryShippedTextMeasuresAsTheRendererDrawsIt)
{
    const std::set<std::string> texts = ShippedTexts();
    std::set<std::string> icons;
    std::copy_if(texts.begin(), texts.end(), std::inserter(icons, icons.end()), IsIcons);
    ASSERT_GT(texts.size(), 1000u);
    ASSERT_GT(icons.size(), 10u);
    const FreeTypeFontMetrics metrics;
    TtfFontCache fonts;
    for (const auto& [font, measured] : {std::pair{"DejaVuSans", &texts}, {"DejaVuSans-Bold", &texts}, {"MaterialIcons-Regular", &icons}}) {
        SCOPED_TRACE(font);
        int differing = 0;
        for (const std::string& text : *measured) {
            int width = 0, height = 0;
            ASSERT_EQ(TTF_SizeUTF8(fonts.Get(font, FreeTypeFontMetrics::kReferenceSize), text.c_str(), &width, &height), 0) << text;
            if (metrics.ReferenceWidth(font, text) != width && ++differing <= 3)
                ADD_FAILURE() << "'" << text << "': " << metrics.ReferenceWidth(font, text) << " measured, " << width << " drawn";
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(metrics.LineHeight(font, FreeTypeFontMetrics::kReferenceSize),
                  static_cast<float>(TTF_FontLineSkip(fonts.Get(font, FreeTypeFontMetrics::kReferenceSize))));
    }
}

} // namespace
} // namespace Engine
