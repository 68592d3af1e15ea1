/*
 * Reads a quotation list line by line: SplitLine cuts each line into trimmed parts, and Read turns
 * them into a chapter change, a quotation or an error. The chapter last seen is copied into every
 * quotation after it.
 */
#include "QuoteList.h"

#include <fstream>

namespace {
std::string Trim(const std::string& text)
{
    // '\r' counts as blank, so lists with Windows line ends read the same.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
} // namespace

bool QuoteList::SplitLine(const std::string& line, std::vector<std::string>& parts)
{
    parts.clear();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#')
        return false;
    std::size_t start = 0;
    for (std::size_t bar = trimmed.find('|'); bar != std::string::npos; bar = trimmed.find('|', start)) {
        parts.push_back(Trim(trimmed.substr(start, bar - start)));
        start = bar + 1;
    }
    // The text after the last bar is a part even when empty: "a | b |" gives three parts, "a | b"
    // only two.
    parts.push_back(Trim(trimmed.substr(start)));
    return true;
}

bool QuoteList::Read(const std::string& path, std::vector<Quote>& quotes, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    std::string chapter;
    // The count rises for skipped lines too, so errors name the line an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> parts;
        if (!SplitLine(line, parts))
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (parts.size() == 1 && parts[0].size() > 2 && parts[0].front() == '[' && parts[0].back() == ']') {
            chapter = Trim(parts[0].substr(1, parts[0].size() - 2));
            continue;
        }
        if (parts.size() != 3) {
            error = where + "expected quotation | author | description";
            return false;
        }
        if (parts[0].empty() || parts[1].empty()) {
            error = where + "the quotation or the author is empty";
            return false;
        }
        // Appends without clearing, so quotations read before a failing line stay in the list.
        quotes.push_back({parts[0], parts[1], parts[2], chapter, number});
    }
    return true;
}
