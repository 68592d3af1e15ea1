// glyphica-levels: makes the shipped levels from the quotation list, checks them,
// and prints one as text.
//
//   glyphica-levels make [--seed N] [--quotes FILE] [--assets DIR]
//   glyphica-levels check [--assets DIR]
//   glyphica-levels show NUMBER [--assets DIR]

#include "LevelChecker.h"
#include "LevelMaker.h"
#include "LevelPrinter.h"
#include "QuoteList.h"

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/puzzle/LevelsData.h"
#include "game/puzzle/LevelsLoader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDefaultSeed = 1930;

int Usage()
{
    std::cerr << "usage: glyphica-levels make [--seed N] [--quotes FILE] [--assets DIR]\n"
                 "       glyphica-levels check [--assets DIR]\n"
                 "       glyphica-levels show NUMBER [--assets DIR]\n";
    return 2;
}

struct Options {
    std::string command;
    std::string number;
    std::int64_t seed = kDefaultSeed;
    std::filesystem::path quotes;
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
            char* end = nullptr;
            options.seed = std::strtoll(argv[++k], &end, 10);
            if (*end != '\0' || options.seed < 0)
                return false;
        } else if (argument == "--quotes" && hasValue) {
            options.quotes = argv[++k];
        } else if (argument == "--assets" && hasValue) {
            options.assets = argv[++k];
        } else if (options.command == "show" && options.number.empty()) {
            options.number = argument;
        } else {
            return false;
        }
    }
    return options.command != "show" || !options.number.empty();
}

int Make(const Options& options)
{
    const std::filesystem::path quotes = options.quotes.empty()
        ? Engine::Resources::Root() / ".." / "tools" / "glyphica-levels" / "quotes.txt"
        : options.quotes;
    std::vector<Quote> list;
    std::string error;
    if (!QuoteList::Read(quotes.string(), list, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    LevelMaker maker(options.seed);
    std::vector<GlyphicaLevel> levels;
    if (!maker.Make(list, levels, error) || !LevelMaker::Write(levels, Engine::Resources::Root(), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << "wrote " << levels.size() << " levels and the index under " << Engine::Resources::Root().string()
              << "\n";
    return 0;
}

int Check()
{
    LevelsLoader loader;
    loader.Initialize();
    if (loader.levelsCount() == 0) {
        std::cerr << "the level index is empty\n";
        return 1;
    }
    int failures = 0;
    std::map<int, std::pair<int, int>> bands; // first level of 25 -> (sum, count)
    std::printf("level  id          grid   empty   locks  secrets  shared  difficulty\n");
    for (int position = 0; position < loader.levelsCount(); ++position) {
        const auto level = loader.LevelDataForLevelWithIndex(position, -1);
        if (!level) {
            std::printf("%5d  missing or unreadable\n", position + 1);
            ++failures;
            continue;
        }
        const LevelReport report = LevelChecker::Check(position, *level);
        std::printf("%5d  %-10s %2dx%-2d  %3d/%-3d  %5d  %7d  %6.2f  %10d\n", position + 1, level->name.c_str(),
                    level->size, level->rowsCount(), report.emptyCells, report.letterCells, report.lockedCells,
                    report.secrets, report.sharedMean, report.difficulty);
        for (const std::string& problem : report.problems)
            std::printf("       problem: %s\n", problem.c_str());
        failures += report.problems.empty() ? 0 : 1;
        auto& band = bands[position / 25 * 25 + 1];
        band.first += report.difficulty;
        ++band.second;
    }
    std::printf("\ndifficulty by band (mean of the sum of shared clue letters over empty cells):\n");
    for (const auto& [first, band] : bands)
        std::printf("  levels %3d-%-3d  %6.1f\n", first, first + band.second - 1,
                    static_cast<double>(band.first) / band.second);
    std::printf("%d levels checked, %d with problems\n", loader.levelsCount(), failures);
    return failures == 0 ? 0 : 1;
}

int Show(const Options& options)
{
    char* end = nullptr;
    const long number = std::strtol(options.number.c_str(), &end, 10);
    LevelsLoader loader;
    loader.Initialize();
    if (*end != '\0' || number < 1 || number > loader.levelsCount()) {
        std::cerr << "no level " << options.number << " (there are " << loader.levelsCount() << ")\n";
        return 1;
    }
    const auto level = loader.LevelDataForLevelWithIndex(static_cast<int>(number - 1), -1);
    if (!level) {
        std::cerr << "level " << number << " is missing or unreadable\n";
        return 1;
    }
    std::cout << LevelPrinter::Print(static_cast<int>(number), *level);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return Usage();
    Engine::Runtime runtime; // settings records such as the level index belong to a run
    if (!options.assets.empty())
        Engine::Resources::SetRoot(runtime, options.assets);
    if (options.command == "make")
        return Make(options);
    if (options.command == "check")
        return Check();
    if (options.command == "show")
        return Show(options);
    return Usage();
}
