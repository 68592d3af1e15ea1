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

    // Reads a level file. Missing members keep their defaults; a text that is not
    // JSON, members of the wrong type, a negative seed, or arrays too short for
    // one whole row give nullopt with the reason in `error`.
    static std::optional<GlyphicaLevel> FromJson(std::string_view text, std::string& error);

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
