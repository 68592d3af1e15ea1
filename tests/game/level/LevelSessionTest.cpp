// A level's rules without a scene: what the session writes in its record, what its
// record's hooks are asked, and what it tells its listener, in one log.
#include "game/level/LevelSession.h"

#include "engine/Runtime.h"
#include "game/progress/GameSaves.h"
#include "game/progress/GameplaySaves.h"
#include "game/puzzle/PuzzleFixtures.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// HELLO / WORLD with W, L and D given: seven open cells.
GlyphicaLevel HelloWorld()
{
    // The mask has one character per cell, read row by row: the '=' at indices 5, 8 and 9 fall on
    // W, L and D, while 0 to 4, 6 and 7 stay open.
    GlyphicaLevel level = MakeLevel(5, "HELLOWORLD", ".....=..==");
    level.name = "hello";
    return level;
}

// Writes what the listener hears into the same vector the record's hooks write to, so a test can
// check the order between the two. It holds a reference, so the vector has to outlive it.
class SessionLog : public LevelSessionListener {
public:
    explicit SessionLog(std::vector<std::string>& log) : _log(log) {}
    void OnSmile() override { _log.push_back("smile"); }
    void OnMistake(int row, int column) override { _log.push_back("mistake " + std::to_string(row) + "," + std::to_string(column)); }
    void OnCellStateRecorded(int cellIndex) override { _log.push_back("recorded " + std::to_string(cellIndex)); }
    void OnLevelSolved() override { _log.push_back("solved"); }
    void OnLevelCompleted() override { _log.push_back("completed"); }

private:
    std::vector<std::string>& _log;
};

class LevelSessionTest : public testing::Test {
protected:
    LevelSessionTest()
    {
        // Wrong letters count as mistakes only once the lesson is over, and a single hint lets a
        // test spend it and then try again with none.
        player.tutorialState = TutorialState::Completed;
        player.hintsCount = 1;
    }

    // A session over `gameplay` and `player` whose record's hooks write to the log; a
    // completion clears the record as the saves manager does.
    std::unique_ptr<LevelSession> Open(const GlyphicaLevel& level = HelloWorld())
    {
        LevelSession::Record record;
        // The record points at the fixture's own fields, so a test reads there what the session
        // wrote.
        record.gameplay = &gameplay;
        record.player = &player;
        record.save = [this] { log.push_back("save"); };
        record.opened = [this](const GlyphicaLevel& opened) { log.push_back("opened " + opened.name); };
        record.complete = [this](const GlyphicaLevel& done) {
            // The time is read before the record is cleared, and the text is cut, not rounded:
            // 4.25 becomes "4.250000" and then "4.2".
            log.push_back("complete " + done.name + " at " + std::to_string(gameplay.time).substr(0, 3) + " s");
            gameplay.ClearLevelData();
        };
        record.lose = [this] { log.push_back("lose"); };
        auto session = std::make_unique<LevelSession>(level, std::move(record));
        // The steps build on each other: Open settles what the record holds, MakePuzzle builds the
        // model, Restore brings back its solved cells, and then a cell is activated for typing.
        // Clearing the log last leaves a test with the entries of its own actions.
        newLevel = session->Open();
        session->MakePuzzle(&listener);
        session->Restore();
        session->model().ActivateFirst();
        log.clear();
        return session;
    }

    // The answers of the open cells, in index order.
    static std::string OpenAnswers(const LevelSession& session)
    {
        // Solved cells are skipped, so take the answers before typing; on a fresh HelloWorld()
        // they are HELLOOR, seven letters.
        std::string answers;
        for (const PuzzleCell& cell : session.model().cells())
            if (!cell.solved())
                answers += cell.letter();
        return answers;
    }

    Engine::Runtime runtime;
    GameplaySaves gameplay;
    GameSaves player;
    std::vector<std::string> log;
    // Declared after the log because members are built in this order and the listener binds to it.
    SessionLog listener{log};
    bool newLevel = false;
};

TEST_F(LevelSessionTest, OpeningSetsUpANewLevelResumesItsOwnAndStartsAnotherLevelsRecordAfresh)
{
    const GlyphicaLevel level = HelloWorld();
    // One row for each way a stored record can meet the level: it is resumed when both the name
    // and the cell count fit, and otherwise started afresh. A warning is expected just where
    // stored progress is thrown away, not for an empty record.
    const struct {
        const char* what;
        std::string name;
        std::size_t cells;
        bool fresh;
        bool logged;
    } cases[] = {{"nothing in progress", "", 0, true, false},
                 {"this level in progress", "hello", 10, false, false},
                 {"another level's name", "other", 10, true, true},
                 {"cells that do not fit", "hello", 9, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameplay = GameplaySaves{};
        gameplay.levelName = c.name;
        // Leftover mistakes, time and a solved first cell give a fresh start something to wipe and
        // a resumed one something to keep.
        gameplay.mistakes = c.name.empty() ? 0 : 2;
        gameplay.time = c.name.empty() ? 0.0f : 30.0f;
        gameplay.cellsStates.assign(c.cells, 0);
        if (c.cells > 0)
            gameplay.cellsStates[0] = 1;
        LogCapture capture;
        LevelSession session(level, {&gameplay, &player, [this] { log.push_back("save"); }, {}, {}, {}});
        // The log belongs to the fixture and still holds the previous row's entries.
        log.clear();
        EXPECT_EQ(session.Open(), c.fresh);
        // Starting afresh saves the record once; resuming writes nothing.
        EXPECT_EQ(log, c.fresh ? std::vector<std::string>{"save"} : std::vector<std::string>{});
        EXPECT_EQ(gameplay.levelName, "hello");
        EXPECT_EQ(gameplay.mistakes, c.fresh ? 0 : 2);
        // Two rows of five make 10 states, also in the row that came with 9.
        EXPECT_EQ(gameplay.cellsStates.size(), 10u);
        EXPECT_EQ(gameplay.cellsStates[0], c.fresh ? 0 : 1);
        EXPECT_EQ(capture.Texts(Engine::LogLevel::Warning).size(), c.logged ? 1u : 0u);
        // A resumed level comes back with its solved cells.
        session.MakePuzzle(nullptr);
        session.Restore();
        EXPECT_EQ(session.model().cells()[0].solved(), !c.fresh);
    }
}

TEST_F(LevelSessionTest, ARightLetterIsRecordedBeforeTheBoardHearsOfItAndWrongOnesCountOnlyAfterTheLesson)
{
    auto session = Open();
    EXPECT_TRUE(newLevel);
    EXPECT_EQ(session->KeyPressed("H"), PuzzleModel::TypeResult::Right);
    EXPECT_THAT(log, ElementsAre("smile", "recorded 0"));
    EXPECT_EQ(gameplay.cellsStates[0], 1);

    log.clear();
    EXPECT_EQ(session->KeyPressed("Z"), PuzzleModel::TypeResult::Wrong);
    // Solving cell 0 moved the selection to the next open cell, so the miss is reported at row 0,
    // column 1.
    EXPECT_THAT(log, ElementsAre("mistake 0,1"));
    EXPECT_EQ(session->mistakes(), 1);

    // During the first level's lesson a wrong letter is shown but not counted.
    player.tutorialState = TutorialState::Level1Step9FinishLastWord;
    session->KeyPressed("Z");
    EXPECT_EQ(session->mistakes(), 1);
}

TEST_F(LevelSessionTest, TheThirdMistakeOffersTheReviveWhichIsFreeOnceAndTakesOneBack)
{
    auto session = Open();
    // The limit is tested before each press, so 0, 1 and 2 mistakes are below it and 3 reaches it.
    for (int m = 0; m < 3; ++m) {
        EXPECT_FALSE(session->AtMistakeLimit()) << m;
        session->KeyPressed("Z");
    }
    EXPECT_TRUE(session->AtMistakeLimit());
    EXPECT_FALSE(session->ReviveNeedsVideo());

    session->GrantRevive();
    EXPECT_EQ(session->mistakes(), 2);
    EXPECT_FALSE(session->AtMistakeLimit());
    // The free revive is marked in the player's save, not in the level's record, so clearing the
    // level does not give it back.
    EXPECT_TRUE(player.freeReviveUsed);
    EXPECT_TRUE(session->ReviveNeedsVideo()) << "the next one asks for a video";

    session->GiveUp();
    // A wrong letter leaves the selection where it was, hence three misses at 0,0. The revive adds
    // no entry, and giving up calls the lose hook once.
    EXPECT_THAT(log, ElementsAre("mistake 0,0", "mistake 0,0", "mistake 0,0", "lose"));
}

TEST_F(LevelSessionTest, TheLastCellCompletesTheLevelOnceAfterTheBoardIsToldAndStopsItsClock)
{
    auto session = Open();
    session->AddPlayTime(2.5f);
    session->AddPlayTime(1.75f);
    // The answers are collected once, before the first key press, and typed in index order as the
    // selection moves on.
    for (const char letter : OpenAnswers(*session))
        session->KeyPressed(std::string(1, letter));
    // Stops the test here if the log is too short, because the next line steps back three entries
    // from its end.
    ASSERT_GE(log.size(), 3u);
    // The listener hears "solved" while the record is still whole; the hook then clears it, and
    // "completed" follows.
    EXPECT_THAT(std::vector<std::string>(log.end() - 3, log.end()), ElementsAre("solved", "complete hello at 4.2 s", "completed"));
    EXPECT_TRUE(session->completed());
    EXPECT_EQ(session->playSeconds(), 4);

    // The record is cleared; nothing more is counted in it or completed again.
    log.clear();
    session->AddPlayTime(3.0f);
    session->SolveRemainingCells();
    session->KeyPressed("Z");
    EXPECT_EQ(gameplay.time, 0.0f);
    // The session still reports 4 whole seconds out of 4.25 although the record's time is back at
    // 0.
    EXPECT_EQ(session->playSeconds(), 4);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(LevelSessionTest, ARecordHoldingEveryCellCompletesTheLevelAsItIsRestored)
{
    GlyphicaLevel level = HelloWorld();
    gameplay.SetupLevelData(level);
    // With all ten states at 1 the name and size fit, so Open resumes the level and Restore finds
    // nothing left to solve.
    gameplay.cellsStates.assign(10, 1);
    LevelSession session(level, {&gameplay, &player, {}, {}, [this](const GlyphicaLevel&) { log.push_back("complete"); }, {}});
    EXPECT_FALSE(session.Open());
    session.MakePuzzle(&listener);
    session.Restore();
    // The listener writes to the same log, so the hook's own entry is counted instead of comparing
    // the whole log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);
    EXPECT_TRUE(session.completed());
}

TEST_F(LevelSessionTest, AHintSpendsOneOnAnOpenCellOfThePlayersChoiceAndNoneLeftSolvesNothing)
{
    // Cell 7 is locked on its left side, until cell 6 is solved.
    auto session = Open(MakeLevel(5, "HELLOWORLD", ".....=.8==", {}, 0));
    EXPECT_THAT(session->HintTargets(), ElementsAre(0, 1, 2, 3, 4, 6)) << "open cells only, the locked one left out";

    // Row 1, column 1 is cell 1 * 5 + 1 = 6, the one that holds cell 7 locked.
    EXPECT_TRUE(session->UseHint(1, 1));
    EXPECT_EQ(player.hintsCount, 0);
    EXPECT_TRUE(session->model().cells()[6].solved());
    EXPECT_EQ(gameplay.cellsStates[6], 1);
    EXPECT_THAT(session->HintTargets(), ElementsAre(0, 1, 2, 3, 4, 7)) << "the lock opened";

    // With no hints left the call is refused before it changes anything: cell 0 stays open and the
    // count stays at 0.
    EXPECT_FALSE(session->UseHint(0, 0));
    EXPECT_FALSE(session->model().cells()[0].solved());
    EXPECT_EQ(player.hintsCount, 0);
}

} // namespace
