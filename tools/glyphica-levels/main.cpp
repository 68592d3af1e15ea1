// glyphica-levels: makes the levels of every pool from the quotation lists, checks
// them one by one and together, and prints one as text.
//
//   glyphica-levels make [--seed N] [--lists DIR] [--assets DIR]
//   glyphica-levels check [--assets DIR]
//   glyphica-levels content [--lists DIR] [--assets DIR]
//   glyphica-levels show NUMBER [--assets DIR]

#include "AuthorList.h"
#include "ContentChecker.h"
#include "LevelChecker.h"
#include "LevelMaker.h"
#include "LevelPlan.h"
#include "LevelPrinter.h"
#include "QuoteList.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/StrictNumber.h"
#include "game/puzzle/model/LevelsData.h"
#include "game/puzzle/model/LevelsLoader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reaches only the first release: the later levels draw from their plans' own seeds, so --seed
// leaves them unchanged.
constexpr std::int64_t kDefaultSeed = 1930;

constexpr const char* kUsage = R"(usage: glyphica-levels make [--seed N] [--lists DIR] [--assets DIR]
       glyphica-levels check [--assets DIR]
       glyphica-levels content [--lists DIR] [--assets DIR]
       glyphica-levels show NUMBER [--assets DIR]

  make     makes the levels of every pool and their indexes from the quotation lists
           (tools/glyphica-levels/, or --lists), seeded by --seed
  check    validates every level of the index and prints its difficulty figure;
           exits 1 when any level has a problem
  content  checks the pools together against the author list and their sizes
  show     prints level NUMBER (from 1) as a text grid
  --assets DIR   the assets folder to read and write instead of the packaged one
)";
int Usage()
{
    // Misuse goes to the error stream with exit code 2, apart from the 1 that a failed command
    // returns.
    std::cerr << kUsage;
    return 2;
}

struct Options {
    std::string command;
    std::string number;
    std::int64_t seed = kDefaultSeed;
    std::filesystem::path lists;
    std::filesystem::path assets;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    if (argc < 2)
        return false;
    options.command = argv[1];
    for (int k = 2; k < argc; ++k) {
        const std::string argument = argv[k];
        const bool hasValue = k + 1 < argc;
        if (argument == "--seed" && hasValue) {
            // A negative or unreadable seed ends in the usage text instead of falling back to the
            // default.
            const auto seed = Engine::StrictNumber::Integer(argv[++k], 0, std::numeric_limits<std::int64_t>::max());
            if (!seed)
                return false;
            options.seed = *seed;
        } else if (argument == "--lists" && hasValue) {
            options.lists = argv[++k];
        } else if (argument == "--assets" && hasValue) {
            options.assets = argv[++k];
        } else if (options.command == "show" && options.number.empty()) {
            // Kept as text, because its upper limit is the number of levels in the index, which
            // Show loads later.
            options.number = argument;
        } else {
            return false;
        }
    }
    // The command's name is not checked here; main does that when it picks the function to run.
    return options.command != "show" || !options.number.empty();
}

// The folder of the quotation lists and the author list.
std::filesystem::path Lists(const Options& options)
{
    // The default is found from the assets root, so --assets moves it too: with assets in
    // X/assets, the lists are looked for in X/tools/glyphica-levels unless --lists names a folder.
    return options.lists.empty() ? Engine::Resources::Root() / ".." / "tools" / "glyphica-levels" : options.lists;
}

bool ReadAuthors(const Options& options, AuthorList& authors)
{
    std::string error;
    if (authors.Read((Lists(options) / "authors.txt").string(), error))
        return true;
    std::cerr << error << "\n";
    return false;
}

// The first release from quotes.txt, then each later list's levels to their plans.
bool MakeAll(const Options& options, const AuthorList& authors, std::vector<GlyphicaLevel>& mainPath,
             std::vector<GlyphicaLevel>& daily, std::vector<GlyphicaLevel>& events, std::string& chapters,
             std::string& error)
{
    // All four lists are read and checked before the first level is made, so a bad line in the
    // last one is reported without waiting for the levels.
    std::map<std::string, std::vector<Quote>> lists;
    for (const char* name : {"quotes.txt", "main.txt", "daily.txt", "events.txt"})
        if (!QuoteList::Read((Lists(options) / name).string(), lists[name], error))
            return false;
    // One set for all lists, so a quotation may appear once in the whole game, not once per pool.
    // The map goes by file name (daily, events, main, quotes), and of two equal quotations the one
    // met later in that order is reported.
    std::set<std::string> quoted;
    for (const auto& [name, quotes] : lists)
        for (const Quote& quote : quotes) {
            const std::string where = name + ":" + std::to_string(quote.line) + ": ";
            if (!authors.Accepts(quote.author)) {
                error = where + "'" + quote.author + "' is not in authors.txt or died too late";
                return false;
            }
            // Compares the normalized text, and insert reports false in `second` when that text is
            // already there.
            if (!quoted.insert(ContentChecker::Normalized(quote.text)).second) {
                error = where + "this quotation is already in a list";
                return false;
            }
        }

    LevelMaker firstRelease(options.seed);
    if (!firstRelease.Make(lists["quotes.txt"], mainPath, error))
        return false;
    // Shared by the three later lists. It appends only a finished level, so the size of `levels`
    // always tells the place of the next one, and a failure leaves its reason in the captured
    // `error`.
    const auto make = [&](const Quote& quote, const LevelPlan& plan, std::vector<GlyphicaLevel>& levels) {
        GlyphicaLevel level;
        if (!LevelMaker::MakePlanned(quote, plan, level, error))
            return false;
        levels.push_back(std::move(level));
        return true;
    };
    // Numbers run on from the first release: after 205 levels the first quotation here becomes
    // level 206, where MainPath starts its rise. The first release must therefore be in mainPath
    // already, and a change in its length shifts the plan of every level made here.
    for (const Quote& quote : lists["main.txt"])
        if (!make(quote, LevelPlan::MainPath(static_cast<int>(mainPath.size()) + 1), mainPath))
            return false;
    // Days count from 0, so the eighth quotation is day 7 and, by day % 7, again gets the easiest
    // weekday's plan.
    for (const Quote& quote : lists["daily.txt"])
        if (!make(quote, LevelPlan::Daily(static_cast<int>(daily.size())), daily))
            return false;

    // Chapters of five, each under its "[theme]" line.
    nlohmann::json themes = nlohmann::json::array();
    const std::vector<Quote>& eventQuotes = lists["events.txt"];
    // Walks the list in blocks of five; a block starting at 5 is chapter 1, and its places 0 to 4
    // become events 6 to 10.
    for (std::size_t first = 0; first < eventQuotes.size(); first += LevelPlan::kChapterSize) {
        const int chapter = static_cast<int>(first) / LevelPlan::kChapterSize;
        nlohmann::json names = nlohmann::json::array();
        for (int place = 0; place < LevelPlan::kChapterSize; ++place) {
            const std::size_t k = first + static_cast<std::size_t>(place);
            // Refuses a block that runs past the end of the list, has no theme or changes theme
            // midway. The last test catches a theme that is too long: with six quotations under
            // one theme, the sixth opens the next block with the same theme as the one before it.
            // The order matters, as the first test keeps k inside the list for the others.
            if (k >= eventQuotes.size() || eventQuotes[k].chapter.empty()
                || eventQuotes[k].chapter != eventQuotes[first].chapter
                || (place == 0 && first > 0 && eventQuotes[k - 1].chapter == eventQuotes[k].chapter)) {
                // k may lie past the end when the last chapter is short, so the error then names
                // the last quotation's line.
                error = "events.txt:" + std::to_string(eventQuotes[std::min(k, eventQuotes.size() - 1)].line)
                    + ": each [theme] holds exactly " + std::to_string(LevelPlan::kChapterSize) + " quotations";
                return false;
            }
            if (!make(eventQuotes[k], LevelPlan::Event(chapter, place), events))
                return false;
            // Taken from the level just made, so the chapter lists the same name that the level
            // carries.
            names.push_back(events.back().name);
        }
        themes.push_back({{"theme", eventQuotes[first].chapter}, {"levels", names}});
    }
    // Builds the inside of a JSON object without its braces, the form WritePool takes as
    // `members`. Each chapter is dumped onto one line of its own.
    chapters = "\"chapters\": [";
    for (std::size_t k = 0; k < themes.size(); ++k)
        chapters += std::string(k == 0 ? "" : ",") + "\n    " + themes[k].dump();
    chapters += "\n  ]";
    return true;
}

int Make(const Options& options)
{
    AuthorList authors;
    if (!ReadAuthors(options, authors))
        return 1;
    std::vector<GlyphicaLevel> mainPath;
    std::vector<GlyphicaLevel> daily;
    std::vector<GlyphicaLevel> events;
    std::string chapters;
    std::string error;
    const std::filesystem::path& assets = Engine::Resources::Root();
    // The || chain stops at the first failure, so no file is written until the levels of every
    // pool have been made. The writes then go one by one, and `error` holds the message of the one
    // that failed.
    if (!MakeAll(options, authors, mainPath, daily, events, chapters, error) || !LevelMaker::Write(mainPath, assets, error)
        || !LevelMaker::WritePool(daily, assets, "Daily", "\"startsOn\": \"Monday\"", error)
        || !LevelMaker::WritePool(events, assets, "Events", chapters, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "wrote " << mainPath.size() << " main-path levels, " << daily.size() << " daily and " << events.size()
              << " event levels with their indexes under " << assets.string() << "\n";
    return 0;
}

// The levels of one pool, each on a line with its figures; the number with problems.
int CheckPool(const char* title, const LevelsLoader& loader, bool mainPath)
{
    // Counts levels, not problems: a level with three problems adds one, as does a level that
    // cannot be read.
    int failures = 0;
    std::map<int, std::pair<int, int>> bands; // first level of 25 -> (sum, count)
    std::printf("%s\nlevel  id               grid   empty   locks  secrets  shared  difficulty\n", title);
    for (int position = 0; position < loader.levelsCount(); ++position) {
        const auto level = loader.LevelDataForLevelWithIndex(position, -1);
        if (!level) {
            std::printf("%5d  missing or unreadable\n", position + 1);
            ++failures;
            continue;
        }
        // Only the main path opens with the tutorial grid, so the flag is set for its first level
        // and for no level of the other pools.
        const LevelReport report = LevelChecker::Check(*level, mainPath && position == 0);
        std::printf("%5d  %-15s %2dx%-2d  %3d/%-3d  %5d  %7d  %6.2f  %10d\n", position + 1, level->name.c_str(),
                    level->size, level->rowsCount(), report.emptyCells, report.letterCells, report.lockedCells,
                    report.secrets, report.sharedMean, report.difficulty);
        for (const std::string& problem : report.problems)
            std::printf("       problem: %s\n", problem.c_str());
        failures += report.problems.empty() ? 0 : 1;
        // Integer division drops the remainder: position 30 gives 30 / 25 * 25 + 1 = 26, the band
        // that starts at level 26.
        auto& band = bands[position / 25 * 25 + 1];
        band.first += report.difficulty;
        ++band.second;
    }
    std::printf("\ndifficulty by band (mean of the sum of shared clue letters over empty cells):\n");
    // The map is ordered by first level, so the bands print from early to late. A band exists only
    // once a level was added to it, so the count is never zero in the division.
    for (const auto& [first, band] : bands)
        std::printf("  levels %4d-%-4d  %6.1f\n", first, first + band.second - 1,
                    static_cast<double>(band.first) / band.second);
    std::printf("%d levels checked, %d with problems\n\n", loader.levelsCount(), failures);
    return failures;
}

int Check()
{
    LevelsLoader mainPath;
    mainPath.Initialize();
    // An empty main path is an error, since a check that looked at nothing would otherwise pass.
    // The other pools may be absent and are then passed over.
    if (mainPath.levelsCount() == 0) {
        std::cerr << "the level index is empty\n";
        return 1;
    }
    int failures = CheckPool("main path", mainPath, true);
    // The pools apart from the main path, where there are some.
    for (const char* folder : {"Daily", "Events"}) {
        LevelsLoader pool;
        pool.InitializePool(folder);
        if (pool.levelsCount() > 0)
            failures += CheckPool(folder, pool, false);
    }
    std::printf("%d levels with problems in all\n", failures);
    // The exit code covers every pool, so one bad daily level is enough to fail the run.
    return failures == 0 ? 0 : 1;
}

int Content(const Options& options)
{
    AuthorList authors;
    if (!ReadAuthors(options, authors))
        return 1;
    // The author list read here is handed on with the required sizes; any problem in the report
    // makes the command exit with 1.
    const ContentReport report = ContentChecker::Check(authors, ContentChecker::Sizes());
    for (const ContentReport::Pool& pool : report.pools)
        std::printf("%-10s %5d levels (at least %d)\n", pool.name.c_str(), pool.levels, pool.minimum);
    for (const std::string& problem : report.problems)
        std::printf("problem: %s\n", problem.c_str());
    std::printf("%d accepted authors; %zu problems\n", authors.size(), report.problems.size());
    return report.problems.empty() ? 0 : 1;
}

int Show(const Options& options)
{
    LevelsLoader loader;
    loader.Initialize();
    // Levels are numbered from 1 for the user and from 0 in the loader, hence the range here and
    // the - 1 below. Only the main path's index is loaded, so daily and event levels have no
    // number here.
    const auto number = Engine::StrictNumber::Integer(options.number, 1, loader.levelsCount());
    if (!number) {
        std::cerr << "no level " << options.number << " (there are " << loader.levelsCount() << ")\n";
        return 1;
    }
    const auto level = loader.LevelDataForLevelWithIndex(static_cast<int>(*number - 1), -1);
    if (!level) {
        std::cerr << "level " << *number << " is missing or unreadable\n";
        return 1;
    }
    std::cout << LevelPrinter::Print(static_cast<int>(*number), *level);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Help that was asked for goes to standard output with exit code 0, unlike the same text after
    // a mistake. It must be the only argument.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Usage();
    Engine::Runtime runtime; // settings records such as the level index belong to a run
    // Has to come before any command runs, because the commands take the assets folder, and by
    // default the lists folder, from Resources::Root().
    if (!options.assets.empty())
        Engine::Resources::SetRoot(runtime, options.assets);
    if (options.command == "make")
        return Make(options);
    if (options.command == "check")
        return Check();
    if (options.command == "content")
        return Content(options);
    if (options.command == "show")
        return Show(options);
    // Reached by an unknown command, which ParseOptions lets through.
    return Usage();
}
