/*
 * Checks how the keyboard's sizes are read from JSON: good values are taken, and the rest fall
 * back to defaults with a warning.
 */
#include "game/puzzle/KeyboardTheme.h"

#include "engine/Runtime.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The text, negative and null values are the three warnings. The absent topPadding and the
// unrecognised field add none.
TEST(KeyboardThemeTest, ReadsSizesAndKeepsDefaultsForWhatIsMissingOrSpoilt)
{
    const KeyboardTheme defaults;
    LogCapture log;
    const auto theme = nlohmann::json::parse(R"({"keySpacing": 10, "keyHeight": "tall", "rowSpacing": -3,
                                                 "previewOverhang": null, "unknown": 1})")
                           .get<KeyboardTheme>();
    EXPECT_EQ(theme.keySpacing, 10.0f);
    EXPECT_EQ(theme.keyHeight, defaults.keyHeight);
    EXPECT_EQ(theme.rowSpacing, defaults.rowSpacing) << "a size cannot be negative";
    EXPECT_EQ(theme.previewOverhang, defaults.previewOverhang);
    EXPECT_EQ(theme.topPadding, defaults.topPadding);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 3u) << "one line per spoilt field";
}

// An array has no fields to check, so it gives one warning for the whole record.
TEST(KeyboardThemeTest, ANonRecordGivesTheDefaults)
{
    LogCapture log;
    const auto theme = nlohmann::json::parse("[1, 2]").get<KeyboardTheme>();
    EXPECT_EQ(theme.keyHeight, KeyboardTheme().keyHeight);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

// The runtime is created before the lookup and has to outlive it.
TEST(KeyboardThemeTest, TheShippedRecordIsRead)
{
    Engine::Runtime runtime;
    EXPECT_TRUE(KeyboardTheme::DoesInstanceExist());
}

} // namespace
