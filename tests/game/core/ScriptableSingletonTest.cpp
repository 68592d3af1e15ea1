/*
 * Loads JSON records from a temporary Settings folder through ScriptableSingleton and checks what
 * comes back and what is logged. The fixture points a fresh runtime's resources at that folder,
 * and a test writes a file named after the record type before asking for the instance. The cases
 * cover a partial file, an absent one and one that does not parse.
 */
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/core/ScriptableSingleton.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace CoreTest {

struct TuningRecord {
    int lives = 5;
    std::string title = "default";
};

// The JSON library finds this overload by argument-dependent lookup, so it has to stay in the
// record's namespace. Passing the current member as the fallback keeps the initialiser for an
// absent key: {"lives": 8} gives 8 and "default".
void from_json(const nlohmann::json& json, TuningRecord& record)
{
    record.lives = json.value("lives", record.lives);
    record.title = json.value("title", record.title);
}

struct AbsentRecord {
    int lives = 3;
};

void from_json(const nlohmann::json& json, AbsentRecord& record) { record.lives = json.value("lives", record.lives); }

class ScriptableSingletonTest : public ::testing::Test {
protected:
    ScriptableSingletonTest()
    {
        std::filesystem::create_directories(folder / "Settings");
        Engine::Resources::SetRoot(runtime, folder.path());
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / "Settings" / name) << text; }

    // Members are destroyed in reverse order, so the runtime goes first, while the folder and the
    // log capture still exist.
    TempFolder folder;
    LogCapture log;
    Engine::Runtime runtime;
};

TEST_F(ScriptableSingletonTest, APackagedRecordIsReadOnceWithDefaultsForWhatItLeavesOut)
{
    Write("TuningRecord.json", R"({"lives": 8})");
    EXPECT_TRUE(ScriptableSingleton<TuningRecord>::DoesInstanceExist());
    TuningRecord& record = ScriptableSingleton<TuningRecord>::Instance();
    EXPECT_EQ(record.lives, 8);
    EXPECT_EQ(record.title, "default");

    Write("TuningRecord.json", R"({"lives": 1})");
    EXPECT_EQ(&ScriptableSingleton<TuningRecord>::Instance(), &record); // cached for the run
    EXPECT_EQ(record.lives, 8);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScriptableSingletonTest, AMissingRecordGivesDefaultsAndOneWarning)
{
    EXPECT_FALSE(ScriptableSingleton<AbsentRecord>::DoesInstanceExist());
    EXPECT_TRUE(log.lines().empty()); // asking does not create a default

    AbsentRecord& record = ScriptableSingleton<AbsentRecord>::Instance();
    EXPECT_EQ(record.lives, 3);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              std::vector<std::string>{"No instance of AbsentRecord found, using default values"});
    EXPECT_EQ(&ScriptableSingleton<AbsentRecord>::Instance(), &record);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(ScriptableSingleton<AbsentRecord>::DoesInstanceExist()); // the default is not a packaged record
}

TEST_F(ScriptableSingletonTest, AnUnreadableRecordIsLoggedAndDefaultsAreUsed)
{
    // The closing brace is missing, so parsing fails and lives stays at 5. The failure costs one
    // error plus one warning.
    Write("TuningRecord.json", R"({"lives": "many")");
    EXPECT_EQ(ScriptableSingleton<TuningRecord>::Instance().lives, 5);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).size(), 1u);
}

} // namespace CoreTest
