// The game's own reports: the board, the saves manager and the lives refill
// reach the analytics the way the game sends them.

#include "game/puzzle/BoardFixture.h"

#include "engine/di/DiContainer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/core/AdsInstaller.h"
#include "game/analytics/ua/UAEventsConfig.h"
#include "game/progress/GameConstants.h"
#include "game/wiring/CoreInstaller.h"
#include "support/RecordingBackend.h"

#include <gmock/gmock.h>

namespace {

using Quorvane::Core::Platform::Analytics::AnalyticsParameters;
using Quorvane::Core::Platform::Analytics::AnalyticsValue;
using testing::ElementsAre;

// Ten letters in rows of five: HELLO above WORLD. A cell's index is row * 5 + column, so 6 is row
// 1, column 1.
GlyphicaLevel HelloWorld() { return MakeLevel(5, "HELLOWORLD", ".....=..=="); }

class GameCallSitesTest : public BoardFixture {
protected:
    // The order matters: the installers are put into the container, it becomes the application's
    // container and is started, and only then can the recorder be looked up and the game's facade
    // initialized.
    GameCallSitesTest()
    {
        _core.emplace();
        _ads.emplace(&Ads::Data::UAEventsConfig::Instance(),
                     std::vector<const Quorvane::Core::Platform::Analytics::AnalyticsManager*>{&_template.AddComponent<RecordingBackend>()});
        _container.Install(*_core);
        _container.Install(*_ads);
        Engine::DiContainer::SetApplication(&_container);
        _container.Start();
        // The component on _template serves as a template, so the recorder is taken from the
        // container. The list holds base pointers, hence the cast, and at(0) throws if no back end
        // was registered.
        recorder = dynamic_cast<RecordingBackend*>(_container.ResolveAll<Quorvane::Core::Platform::Analytics::AnalyticsManager>().at(0));
        AnalyticsManager::Instance()->Initialize();
    }

    // The last event sent, with the parameters it was reported with (the defaults left out).
    std::pair<std::string, AnalyticsParameters> Last(std::size_t ownParameters) const
    {
        // Needs at least one sent event, as back() on an empty list is undefined.
        const auto& [name, parameters] = recorder->sent.back();
        AnalyticsParameters own;
        std::size_t n = 0;
        // An event's own parameters come before the defaults, so the first ownParameters entries
        // are the ones it was reported with.
        for (const auto& [key, value] : parameters)
            if (n++ < ownParameters)
                own.Set(key, value);
        return {name, own};
    }

    RecordingBackend* recorder = nullptr;

private:
    Engine::SceneObject _template{"Recorder"};
    std::optional<Quorvane::Core::Installers::CoreInstaller> _core;
    std::optional<CustomPlugins::AdsAndAnalytics::Ads::Scripts::AdsInstaller> _ads;
    // Declared last, so it is destroyed first, while the installers and the template still exist.
    Engine::DiContainer _container;
};

TEST_F(GameCallSitesTest, AWrongLetterReportsItsCellColumnFirstInTheTutorialToo)
{
    for (const TutorialState tutorial : {TutorialState::Level1Step1Letter1, TutorialState::Completed}) {
        SCOPED_TRACE(static_cast<int>(tutorial));
        recorder->sent.clear();
        // Removes the board of the previous round before the next one is built.
        runtime.DestroySceneRoots();
        Build(HelloWorld(), {}, tutorial);
        Type("Z"); // cell 0: row 0, column 0
        board->ActivateCell(6);
        Type("Z"); // row 1, column 1
        board->ActivateCell(2);
        Type("E"); // a letter of the grid, wrong in this cell
        ASSERT_THAT(recorder->Names(), ElementsAre("game_maked_mistake", "game_maked_mistake", "game_maked_mistake"));
        EXPECT_EQ(recorder->sent[0].second.Find("cell")->ToString(), "1_1");
        EXPECT_EQ(recorder->sent[1].second.Find("cell")->ToString(), "2_2");
        // Cell 2 is row 0, column 2, giving "3_1" counted from 1. The other two cells have equal
        // row and column, so this one alone proves that the column comes first.
        EXPECT_EQ(recorder->sent[2].second.Find("cell")->ToString(), "3_1");
        // Sent with the defaults, read from the save.
        EXPECT_EQ(*recorder->sent[0].second.Find("lives"), AnalyticsValue(SavesManager::gameSaves()->livesCount));
        EXPECT_EQ(*recorder->sent[0].second.Find("level_id"), AnalyticsValue("0.0"));
    }
}

TEST_F(GameCallSitesTest, ACompletedLevelIsAUserAcquisitionMilestoneWithItsAttempts)
{
    Build(HelloWorld());
    GameSaves& gs = *SavesManager::gameSaves();
    gs.levelIndex = 6;
    gs.attemptsNumber = 2;
    // Leaves only the events of CompleteLevel to be compared.
    recorder->sent.clear();
    SavesManager::Instance()->CompleteLevel(HelloWorld());
    ASSERT_THAT(recorder->Names(), ElementsAre("game_complete_level"));
    EXPECT_EQ(Last(2).second, (AnalyticsParameters{{"attempts_count", 2}, {"coins_earned", 0}}));
    // The defaults are read as the event goes: before the level position moves on.
    EXPECT_EQ(*recorder->sent[0].second.Find("level_number"), AnalyticsValue(7));
    EXPECT_EQ(*recorder->sent[0].second.Find("attempt_number"), AnalyticsValue(2));
}

TEST_F(GameCallSitesTest, ALostLevelIsAMilestoneAndALifeSpentEvenWithNoLifeLeft)
{
    // With no life left the loss must still report one life spent, so the reported quantity does
    // not follow the remaining count.
    for (const std::int32_t lives : {3, 0}) {
        SCOPED_TRACE(lives);
        runtime.DestroySceneRoots();
        Build(HelloWorld());
        GameSaves& gs = *SavesManager::gameSaves();
        gs.livesCount = lives;
        gs.attemptsNumber = 1;
        recorder->sent.clear();
        SavesManager::Instance()->LooseCurrentLevel();
        ASSERT_THAT(recorder->Names(), ElementsAre("game_fail_level", "game_spend_item"));
        EXPECT_EQ(recorder->sent[0].second.Find("attempts_count")->ToString(), "1");
        EXPECT_EQ(recorder->sent[0].second.Find("sublevel_number")->ToString(), "0");
        EXPECT_EQ(Last(4).second, (AnalyticsParameters{{"item_type", "life"}, {"item_id", "open_char_hint"}, {"qty", 1}, {"reason", "loose_level"}}));
    }
}

TEST_F(GameCallSitesTest, LivesRefilledByTimeAreReportedAsGotForFree)
{
    GameSaves& gs = *SavesManager::gameSaves();
    const std::int32_t cooldown = GameConstants::Instance().liveAddCooldown();
    // With room for fewer than three lives the limit could hide how many the elapsed time gives.
    ASSERT_GT(GameConstants::Instance().livesCountMax(), 2);
    gs.livesCount = 0;
    // Two full periods and five seconds ago, so exactly two lives are due and the quantity is 2.
    gs.liveAddTimestamp = TimeManager::UnixUtcNow() - 2 * cooldown - 5;
    recorder->sent.clear();
    gs.UpdateLivesCount();
    ASSERT_THAT(recorder->Names(), ElementsAre("game_get_item"));
    EXPECT_EQ(Last(4).second, (AnalyticsParameters{{"item_type", "life"}, {"item_id", "open_char_hint"}, {"qty", 2}, {"reason", "free"}}));

    // Gains nothing because the first call used up the two periods; otherwise the same lives would
    // be given again.
    gs.UpdateLivesCount(); // no period has passed since
    gs.livesCount = GameConstants::Instance().livesCountMax();
    gs.liveAddTimestamp = TimeManager::UnixUtcNow() - 3 * cooldown;
    gs.UpdateLivesCount(); // full already: nothing gained
    // Still the single event from the first call, which covers both the repeated call and the one
    // with full lives.
    EXPECT_EQ(recorder->sent.size(), 1u);
}

} // namespace
