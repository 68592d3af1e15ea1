/*
 * Loads and saves small records through DataModel and compares them with the JSON text held in the
 * preferences. The container builds a model and injects the shared storage; Load then reads the
 * text under the model's save path, or stores the defaults when there is none, and Save writes the
 * current data back. The tests also cover text that cannot be read and a model made without the
 * container. The records' JSON functions stand in the records' own namespace, where nlohmann finds
 * them by argument type, and that namespace is part of the keys the tests expect.
 */
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/core/DataModel.h"
#include "game/core/IPersistenceExtensions.h"
#include "game/core/Storage.h"
#include "game/wiring/CoreInstaller.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace CoreTest {

// The initial values double as the record of a first launch and as what remains when a member or
// the whole text cannot be used.
struct Progress {
    int level = 1;
    std::string name = "fresh";
    std::optional<std::string> note;
};

void to_json(nlohmann::ordered_json& json, const Progress& progress)
{
    json = {{"level", progress.level}, {"name", progress.name}};
    // An empty note is written as an explicit null; the stored text then omits it. Both branches
    // are wrapped in the JSON type because a conditional needs one common type.
    json["note"] = progress.note ? nlohmann::ordered_json(*progress.note) : nlohmann::ordered_json();
}

// Members declared out of alphabetical order.
struct Settings {
    int volume = 3;
    std::string language = "en";
    bool analytics = true;
};
// An ordered_json keeps the members in the order given here, whereas a plain json would sort them
// by name.
void to_json(nlohmann::ordered_json& json, const Settings& settings)
{
    json = {{"volume", settings.volume}, {"language", settings.language}, {"analytics", settings.analytics}};
}

// A missing member keeps the value already in `settings`. A member of the wrong type throws.
void from_json(const nlohmann::json& json, Settings& settings)
{
    settings.volume = json.value("volume", settings.volume);
    settings.language = json.value("language", settings.language);
    settings.analytics = json.value("analytics", settings.analytics);
}

// The class adds nothing: the path it saves under comes from the record type, as
// "CoreTest.Settings".
class SettingsModel final : public Modules::Core::Scripts::Model::DataModel<Settings> {};

// Reads members that are present and throws on a wrong type, null included. A stored null name
// still loads without an error, so null members are dropped before this function is called.
void from_json(const nlohmann::json& json, Progress& progress)
{
    if (json.contains("level"))
        json.at("level").get_to(progress.level);
    if (json.contains("name"))
        json.at("name").get_to(progress.name);
    if (json.contains("note"))
        progress.note = json.at("note").get<std::string>();
}

class ProgressModel final : public Modules::Core::Scripts::Model::DataModel<Progress> {};

class DataModelTest : public ::testing::Test {
protected:
    DataModelTest()
    {
        Quorvane::Core::Installers::CoreInstaller installer;
        container.Install(installer);
        container.Start();
    }

    // Each call makes a new model with its own data, so what a second one sees has come through
    // the preferences.
    std::unique_ptr<ProgressModel> Model() { return container.Instantiate<ProgressModel>(); }
    static std::string Stored() { return Engine::PlayerPrefs::GetString("CoreTest.Progress"); }

    // Declared before the container, so it exists before any model is made and is destroyed last.
    Engine::Runtime runtime; // the models keep their records in its preferences
    Engine::DiContainer container;
    LogCapture log;
};

TEST_F(DataModelTest, TheCoreInstallerBindsOneSharedStorage)
{
    auto* storage = container.Resolve<Quorvane::Storage::IStorage>();
    ASSERT_NE(storage, nullptr);
    EXPECT_NE(dynamic_cast<Quorvane::Storage::Storage*>(storage), nullptr);
    // The injected storage is the very instance the container resolves, not a second one.
    EXPECT_EQ(Model()->Storage, storage);
}

TEST_F(DataModelTest, FirstLaunchStoresTheDefaultRecord)
{
    // The first round has no key at all, the second has the key with an empty text. Both must end
    // the same way.
    for (const bool emptyText : {false, true}) {
        Engine::PlayerPrefs::DeleteAll();
        if (emptyText)
            Engine::PlayerPrefs::SetString("CoreTest.Progress", ""); // counts as missing
        auto model = Model();
        EXPECT_EQ(model->SavePath, "CoreTest.Progress");
        // Building a model reads nothing; the data comes with Load.
        EXPECT_FALSE(model->Loaded);
        model->Load();
        EXPECT_TRUE(model->Loaded);
        EXPECT_EQ(model->Data.level, 1);
        // Indented, with the null member left out.
        EXPECT_EQ(Stored(), "{\n  \"level\": 1,\n  \"name\": \"fresh\"\n}") << emptyText;
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataModelTest, MembersAreStoredInTheirDeclaredOrder)
{
    auto model = container.Instantiate<SettingsModel>();
    model->Load();
    // Sorted by name the order would be analytics, language, volume, so this text shows that the
    // declared order survives.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("CoreTest.Settings"),
              "{\n  \"volume\": 3,\n  \"language\": \"en\",\n  \"analytics\": true\n}");
}

TEST_F(DataModelTest, AStoredRecordIsLoadedAndSavedBack)
{
    Engine::PlayerPrefs::SetString("CoreTest.Progress", R"({"level": 7, "name": null, "note": "kept"})");
    auto model = Model();
    model->Load();
    EXPECT_TRUE(model->Loaded);
    EXPECT_EQ(model->Data.level, 7);
    EXPECT_EQ(model->Data.name, "fresh"); // a stored null leaves the default
    EXPECT_EQ(model->Data.note, "kept");

    model->Data.level = 8;
    model->Save();
    // A second model, so that the 8 must come from the saved text and not from the first model's
    // memory.
    auto again = Model();
    again->Load();
    EXPECT_EQ(again->Data.level, 8);
    EXPECT_EQ(again->Data.note, "kept");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(DataModelTest, UnreadableTextIsLoggedAndTheDefaultsStay)
{
    struct Case {
        std::string text;
        std::string reason; // a thrown one ends with the start of the exception's class, which stands in for a stack trace
    };
    // The cases fail at different stages: broken syntax, valid JSON that is not an object, a
    // member of the wrong type, and nesting far beyond the limit of 128. In each, `reason` is
    // looked for anywhere in the one logged error.
    for (const Case& c : {Case{"{\"level\": 3", "': not valid JSON: [json.exception.parse_error"}, Case{"null", " (std.invalid_argument)"},
                          Case{"[1, 2]", " (std.invalid_argument)"}, Case{"{\"level\": \"high\"}", " (nlohmann."},
                          Case{"{\"note\": " + std::string(5000, '[') + std::string(5000, ']') + "}", "': nested deeper than 128 levels"}}) {
        // A capture for each case, so that exactly one error can be expected every time.
        LogCapture loopLog;
        Engine::PlayerPrefs::SetString("CoreTest.Progress", c.text);
        auto model = Model();
        model->Load();
        EXPECT_TRUE(model->Loaded) << c.text;
        EXPECT_EQ(model->Data.level, 1) << c.text;
        // Unlike a missing record, an unreadable one is not replaced by the defaults on loading.
        EXPECT_EQ(Stored(), c.text) << "the bad text stays until the next save";
        const auto errors = loopLog.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.text;
        // rfind with position 0 matches at the beginning alone, so this checks how the message
        // starts.
        EXPECT_EQ(errors[0].rfind("Error on load CoreTest.ProgressModel by key 'CoreTest.Progress': ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
}

TEST_F(DataModelTest, AModelWithoutStorageKeepsItsDefaults)
{
    ProgressModel model; // made outside the container: nothing injected
    // Without storage Load logs one error, writes nothing and still marks the model as loaded.
    model.Load();
    EXPECT_TRUE(model.Loaded);
    EXPECT_EQ(model.Data.level, 1);
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(DataModelTest, TheDefaultSaveKeyIsTheFullClassName)
{
    ProgressModel model;
    // The default key uses the model's class, ProgressModel, while the models above save under the
    // record's name, Progress.
    EXPECT_EQ(Quorvane::Storage::IPersistenceExtensions::GetDefaultSaveKey(model), "CoreTest.ProgressModel");
    // Through a reference to the interface the key must still come from the object's dynamic type.
    const Quorvane::Storage::IPersistence& reached = model;
    EXPECT_EQ(Quorvane::Storage::IPersistenceExtensions::GetDefaultSaveKey(reached), "CoreTest.ProgressModel")
        << "the object's own class, not the reference's";
}

} // namespace CoreTest
