/*
 * Parses a file line by line into JSON values, in file order; a file that cannot be opened gives
 * an empty list, while a blank or malformed line throws.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Each line of a JSON-lines file, read.
inline std::vector<nlohmann::json> JsonLinesOf(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}
