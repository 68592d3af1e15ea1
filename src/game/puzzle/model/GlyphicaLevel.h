#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One level as packaged: the grid's width, the seed of its clue order, the
// quotation it spells and, cell by cell, the answers and the starting entries.
class GlyphicaLevel {
public:
    GlyphicaLevel() = default;
    GlyphicaLevel(std::int32_t size, std::int32_t seed, std::string quote, std::string author, std::string description,
                  std::vector<std::string> solution, std::vector<std::string> puzzle, std::vector<std::string> secrets);

    // Reads a level file. Missing and null members keep their defaults, and so do members
    // of the wrong type that have one (seed, texts, secrets), each with a line in
    // `warnings`. A text that is not JSON, a size, solution or puzzle of the wrong type,
    // a negative seed, arrays too short for one whole row, or a board that can never be
    // won (see WinnableError) give nullopt with the reason in `error`.
    static std::optional<GlyphicaLevel> FromJson(std::string_view text, std::string& error,
                                                 std::vector<std::string>* warnings = nullptr);

    // Why the board can never be won, naming the cell, or empty: an answer still to type
    // that no key types (more than one character, lower case, not A to Z), a lock on a side
    // with no neighbour, or no open cell while some are still to solve.
    std::string WinnableError() const;

    // The record with its member names, compact.
    std::string json() const;

    int rowsCount() const { return size > 0 ? static_cast<int>(puzzle.size() / static_cast<std::size_t>(size)) : 0; }

    bool operator==(const GlyphicaLevel&) const = default;

    std::string name;
    std::int32_t size = 0;
    std::int32_t seed = 0;
    std::string quote;
    std::string author;
    std::string description;
    std::vector<std::string> solution;
    std::vector<std::string> puzzle;
    std::vector<std::string> secrets;
};
