#pragma once

#include "QuoteList.h"

#include "game/puzzle/GlyphicaLevel.h"
#include "game/puzzle/PseudoRandomGenerator.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Turns the quotation list into levels: level 1 is the tutorial grid, the others
// follow from short to long with a rising share of empty cells, wider grids,
// locked cells from level 8 and hidden letters from level 15.
class LevelMaker {
public:
    static constexpr int kMinWidth = 5;
    static constexpr int kMaxWidth = 10;
    static constexpr int kFirstLockedLevel = 8;
    static constexpr int kFirstSecretLevel = 15;

    explicit LevelMaker(std::int64_t seed) : _random(seed) {}

    bool Make(const std::vector<Quote>& quotes, std::vector<GlyphicaLevel>& levels, std::string& error);

    // HELLO / WORLD with W, L and D given: the guided part of the tutorial is written for it.
    static GlyphicaLevel TutorialLevel();
    static std::string LevelId(int number);
    // Level files and the index under `assets`; level files no longer listed are removed.
    static bool Write(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& assets, std::string& error);

private:
    using Word = std::vector<std::string>;

    bool MakeLevel(const Quote& quote, int number, int count, GlyphicaLevel& level, std::string& error);
    void PlaceLocks(int number, int width, int rows, std::vector<std::string>& puzzle, int lockCount);
    std::vector<std::string> PickSecrets(const std::vector<std::string>& solution,
                                         const std::vector<std::string>& puzzle, int secretCount);
    // A draw in [0, count).
    int Draw(int count);

    CustomRandom::PseudoRandomGenerator _random;
};
