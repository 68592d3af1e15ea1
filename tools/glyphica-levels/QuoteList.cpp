/*
 * Loads the quotation list into memory, stopping at the first malformed line. Each line is
 * trimmed, skipped if blank or a '#' comment, then cut at its two bars into trimmed parts. Quotes
 * are appended as they are read, so after a failure the vector still holds those from earlier
 * lines.
 */
#include "QuoteList.h"

#include <fstream>

namespace {
// Counting '\r' as blank lets files with Windows line endings parse the same way.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
} // namespace

bool QuoteList::Read(const std::string& path, std::vector<Quote>& quotes, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const auto first = trimmed.find('|');
        // Exactly two bars are required: "a | b | c" has them at 2 and 6, so the author is the 3
        // characters from 3, trimmed to "b".
        const auto second = first == std::string::npos ? first : trimmed.find('|', first + 1);
        if (second == std::string::npos || trimmed.find('|', second + 1) != std::string::npos) {
            error = path + ":" + std::to_string(number) + ": expected quotation | author | description";
            return false;
        }
        Quote quote{Trim(trimmed.substr(0, first)), Trim(trimmed.substr(first + 1, second - first - 1)),
                    Trim(trimmed.substr(second + 1)), number};
        if (quote.text.empty() || quote.author.empty() || quote.description.empty()) {
            error = path + ":" + std::to_string(number) + ": a part is empty";
            return false;
        }
        quotes.push_back(std::move(quote));
    }
    return true;
}
