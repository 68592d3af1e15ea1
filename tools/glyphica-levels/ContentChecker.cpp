/*
 * Loads each pool of levels through the game's own loader and gathers the problems found into one
 * report instead of stopping at the first. The map of normalised quotations spans the pools, so a
 * repeat between two of them is found as well, while the difficulty comparison starts afresh in
 * each pool. The level names collected from the events pool go on to CheckChapters, which reads
 * that pool's index again and matches its chapters against them.
 */
#include "ContentChecker.h"

#include "LevelChecker.h"
#include "LevelMaker.h"

#include "engine/Resources.h"
#include "engine/Unicode.h"
#include "game/puzzle/model/LevelsLoader.h"
#include "game/puzzle/model/PuzzleCell.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// Lower-case letters fail here, which is why TypesWithTheKeys converts the quotation first.
bool IsCellText(const std::string& text)
{
    return (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || text[0] == ' ' || text[0] == '-'))
        || PuzzleCell::IsPunctuationMark(text);
}

// Every letter of the quotation, upper-cased as the game does, is one a key types.
bool TypesWithTheKeys(const std::string& quote)
{
    const std::string upper = Engine::Unicode::ToUpper(quote);
    for (const char c : upper)
        if (!IsCellText(std::string(1, c)))
            return false;
    return true;
}

// The events index's chapters: a theme and the names of its levels, in order.
void CheckChapters(const std::vector<std::string>& names, ContentReport& report)
{
    const std::string path = LevelsLoader::PoolIndexPath("Events");
    const auto text = Engine::Resources::LoadText(path);
    // With exceptions turned off, broken JSON parses to a discarded value, and a missing file
    // gives null. Neither is an object, so both end in the "no chapters" problem.
    const nlohmann::json index = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!index.is_object() || !index.contains("chapters") || !index["chapters"].is_array()) {
        report.problems.push_back(path + ": no chapters");
        return;
    }
    // Runs on across the chapters: the second chapter is compared from the name after the first
    // one's last.
    std::size_t next = 0;
    int number = 0;
    for (const nlohmann::json& chapter : index["chapters"]) {
        const std::string where = path + ": chapter " + std::to_string(++number);
        if (!chapter.is_object() || !chapter.contains("theme") || !chapter["theme"].is_string()
            || chapter["theme"].get<std::string>().empty())
            report.problems.push_back(where + " has no theme");
        const bool listed = chapter.is_object() && chapter.contains("levels") && chapter["levels"].is_array();
        if (!listed || chapter["levels"].size() != static_cast<std::size_t>(LevelPlan::kChapterSize)) {
            report.problems.push_back(where + " does not hold " + std::to_string(LevelPlan::kChapterSize) + " levels");
            continue;
        }
        // The position moves on even when a name differs, so one wrong name is one problem and not
        // one for each name after it. Past the end of the names it stays put.
        for (const nlohmann::json& name : chapter["levels"])
            if (next >= names.size() || name != names[next++])
                report.problems.push_back(where + " does not follow the index's order");
    }
    if (next != names.size())
        report.problems.push_back(path + ": " + std::to_string(names.size() - next) + " levels are in no chapter");
}

} // namespace

// "Don't stop!" and "dont stop" both become "dontstop". The casts to unsigned char are needed
// because the character functions are undefined for negative values.
std::string ContentChecker::Normalized(const std::string& quote)
{
    std::string letters;
    for (const char c : quote)
        if (std::isalpha(static_cast<unsigned char>(c)))
            letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return letters;
}

ContentReport ContentChecker::Check(const AuthorList& authors, const Sizes& sizes)
{
    ContentReport report;
    // Filled in pool order, so a repeat is reported at the later level and names the earlier one.
    std::map<std::string, std::string> quoted; // normalised quotation -> the first level with it
    const struct {
        const char* name;
        const char* folder; // none for the main path
        int minimum;
    } pools[] = {{"main path", nullptr, sizes.mainPath}, {"daily", "Daily", sizes.daily}, {"events", "Events", sizes.events}};
    for (const auto& pool : pools) {
        LevelsLoader loader;
        if (pool.folder)
            loader.InitializePool(pool.folder);
        else
            loader.Initialize();
        report.pools.push_back({pool.name, loader.levelsCount(), pool.minimum});
        if (loader.levelsCount() < pool.minimum)
            report.problems.push_back(std::string(pool.name) + ": " + std::to_string(loader.levelsCount())
                                      + " levels, fewer than " + std::to_string(pool.minimum));
        std::vector<std::string> names;
        std::optional<int> previous;
        for (int position = 0; position < loader.levelsCount(); ++position) {
            const auto level = loader.LevelDataForLevelWithIndex(position, -1);
            const std::string where = std::string(pool.name) + " " + std::to_string(position + 1);
            if (!level) {
                report.problems.push_back(where + ": missing or unreadable");
                // An unreadable level adds no name and leaves the previous figure alone, so the
                // next readable level is compared with the last readable one.
                continue;
            }
            names.push_back(level->name);
            const auto problem = [&](const std::string& text) {
                report.problems.push_back(where + " (" + level->name + "): " + text);
            };
            const bool tutorial = !pool.folder && position == 0;
            GlyphicaLevel expected = LevelMaker::TutorialLevel();
            // The name is copied over so that it cannot make the comparison fail; only the rest of
            // the level counts.
            expected.name = level->name;
            // The tutorial's grid is the game's own words; every other level quotes an accepted author.
            if (tutorial ? *level != expected : !authors.Accepts(level->author))
                problem(tutorial ? "level 1 is not the tutorial's grid" : "author '" + level->author + "' is not accepted");
            // A failed emplace keeps the old entry, which is how the message can name the first
            // level with the quotation.
            if (!quoted.emplace(Normalized(level->quote), where).second)
                problem("the quotation of " + quoted[Normalized(level->quote)] + " again");
            const int rows = level->rowsCount();
            if (level->size < LevelMaker::kMinWidth || level->size > LevelMaker::kMaxWidth || rows < 1
                || rows > LevelMaker::kMaxRows)
                problem("a board of " + std::to_string(level->size) + " by " + std::to_string(rows)
                        + " cells does not fit the game's");
            // The quotation and the cells are tested together, giving at most one such problem a
            // level.
            bool cellsType = TypesWithTheKeys(level->quote);
            for (const std::string& cell : level->solution)
                cellsType = cellsType && IsCellText(cell);
            if (!cellsType)
                problem("a letter that is not A to Z");
            // Only the figure is taken from this report; its own list of problems is not copied
            // into the content report.
            const int difficulty = LevelChecker::Check(*level, tutorial).difficulty;
            // Counts in both directions: after 100, both 170 and 30 pass, while 171 and 29 are
            // reported.
            if (previous && std::abs(difficulty - *previous) > kMaxJump)
                problem("the difficulty figure jumps from " + std::to_string(*previous) + " to " + std::to_string(difficulty));
            previous = difficulty;
        }
        if (pool.folder && std::string(pool.folder) == "Events")
            CheckChapters(names, report);
    }
    return report;
}
