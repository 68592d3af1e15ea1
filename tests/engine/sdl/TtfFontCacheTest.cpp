#include "engine/sdl/TtfFontCache.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

namespace Engine {
namespace {

// A text pulsing in size asks for a font at every size it passes through:
// only a few stay open, and each one handed out is the size asked for.
TEST(TtfFontCacheTest, KeepsOnlyTheFontsAskedForLately)
{
    TtfFontCache fonts;
    ASSERT_TRUE(fonts.ok());
    TTF_Font* measuring = fonts.Get("", 64);
    int lastHeight = 0;
    for (int size = 20; size < 60; ++size) {
        TTF_Font* font = fonts.Get("", size);
        ASSERT_NE(font, nullptr);
        EXPECT_GE(TTF_FontHeight(font), lastHeight) << "size " << size;
        lastHeight = TTF_FontHeight(font);
        EXPECT_LE(fonts.openCount(), TtfFontCache::kMostOpen);
        // The font measured with all along stays open.
        EXPECT_EQ(fonts.Get("", 64), measuring);
    }
    EXPECT_EQ(fonts.openCount(), TtfFontCache::kMostOpen);
}

} // namespace
} // namespace Engine
