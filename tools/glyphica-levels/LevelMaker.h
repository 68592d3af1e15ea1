#pragma once

#include "LevelPlan.h"
#include "QuoteList.h"

#include "game/puzzle/model/GlyphicaLevel.h"
#include "game/puzzle/model/PseudoRandomGenerator.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Turns quotation lists into levels. The first release (Make): level 1 is the
// tutorial grid, the others follow from short to long with a rising share of empty
// cells, wider grids, locked cells from level 8 and hidden letters from level 15.
// Every later level (MakePlanned) empties cells until it reaches its plan's
// difficulty figure.
class LevelMaker {
public:
    static constexpr int kMinWidth = 5;
    static constexpr int kMaxWidth = 10;
    static constexpr int kMaxRows = 12;
    // Of the letter cells of a planned level: at least this share starts empty, and at most the other.
    static constexpr double kMinEmptyShare = 0.3;
    static constexpr double kMaxEmptyShare = 0.92;
    static constexpr int kFirstLockedLevel = 8;
    static constexpr int kFirstSecretLevel = 15;

    explicit LevelMaker(std::int64_t seed) : _random(seed) {}

    bool Make(const std::vector<Quote>& quotes, std::vector<GlyphicaLevel>& levels, std::string& error);
    // One level to `plan`; every choice is drawn from the plan's seed, not the maker's.
    static bool MakePlanned(const Quote& quote, const LevelPlan& plan, GlyphicaLevel& level, std::string& error);

    // HELLO / WORLD with W, L and D given: the guided part of the tutorial is written for it.
    static GlyphicaLevel TutorialLevel();
    static std::string LevelId(int number);
    // Level files and the index under `assets`; level files no longer listed are removed.
    static bool Write(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& assets, std::string& error);
    // A pool's level files and its index.json (the main index's form, with `members`
    // added, a JSON object's inner text or empty) in assets/Levels/<folder>.
    static bool WritePool(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& assets,
                          const std::string& folder, const std::string& members, std::string& error);

private:
    using Word = std::vector<std::string>;

    bool MakeLevel(const Quote& quote, int number, int count, GlyphicaLevel& level, std::string& error);
    // The letter cells to empty, or none when `plan`'s figure is out of reach at this width.
    std::optional<std::vector<int>> CellsToEmpty(const std::vector<std::string>& solution, int width,
                                                 const LevelPlan& plan);
    void PlaceLocks(int number, int width, int rows, std::vector<std::string>& puzzle, int lockCount);
    std::vector<std::string> PickSecrets(const std::vector<std::string>& solution,
                                         const std::vector<std::string>& puzzle, int secretCount);
    // The letter cells of a grid, in a drawn order.
    std::vector<int> ShuffledLetterCells(const std::vector<std::string>& solution);
    // A draw in [0, count).
    int Draw(int count);

    CustomRandom::PseudoRandomGenerator _random;
};
