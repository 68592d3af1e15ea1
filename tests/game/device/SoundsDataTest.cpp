/*
 * Checks that the packaged sound settings load whole and quietly, and that bad entries in
 * hand-written JSON fall back to defaults field by field. Both tests capture the log, since
 * refused entries are reported there.
 */
#include "game/device/SoundsData.h"

#include "engine/Runtime.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

TEST(SoundsDataTest, ThePackagedRecordNamesEveryGeneratedSound)
{
    Engine::Runtime runtime;
    // Capture starts before the record is asked for, so any messages from loading it count as
    // well.
    LogCapture log;
    const SoundsData& sounds = SoundsData::Instance();
    const struct {
        const SoundData& sound;
        const char* clip;
    } expected[] = {
        {sounds.mainTheme(), "main_theme"}, {sounds.btnClick(), "click"}, {sounds.error(), "error"},
        {sounds.success(), "success"},      {sounds.win(), "win"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.clip);
        ASSERT_NE(e.sound.clip, nullptr);
        EXPECT_EQ(e.sound.clip->name(), e.clip);
        EXPECT_GT(e.sound.volume, 0.0f);
        EXPECT_LE(e.sound.volume, 1.0f);
        EXPECT_EQ(e.sound.pitch, 1.0f);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST(SoundsDataTest, MalformedEntriesKeepTheirDefaultsWithOneLineEachAndSpoilNothingElse)
{
    LogCapture log;
    SoundsData sounds;
    // Each refused value costs one line: two for _btnClick, one for _win, which is no object, one
    // for the pitch of -2 and one for the missing file. The good clip and volume beside that pitch
    // are still taken, and an absent entry logs nothing.
    from_json(nlohmann::json::parse(R"({
        "_btnClick": {"clip": 5, "volume": "loud"},
        "_win": [1, 2],
        "_error": {"clip": "Sounds/error.wav", "pitch": -2, "volume": 0.25},
        "_success": {"clip": "Sounds/missing.wav"}
    })"),
              sounds);
    EXPECT_EQ(sounds.btnClick().clip, nullptr);
    EXPECT_EQ(sounds.btnClick().volume, 1.0f);
    EXPECT_EQ(sounds.win().clip, nullptr);
    ASSERT_NE(sounds.error().clip, nullptr);
    EXPECT_EQ(sounds.error().volume, 0.25f);
    EXPECT_EQ(sounds.error().pitch, 1.0f);
    EXPECT_EQ(sounds.success().clip, nullptr);
    EXPECT_EQ(sounds.mainTheme().clip, nullptr) << "absent from the file";
    EXPECT_EQ(log.lines().size(), 5u) << "clip, volume, record, pitch, missing file";
}

} // namespace
