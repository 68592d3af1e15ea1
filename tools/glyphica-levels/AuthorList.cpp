/*
 * Reads a table of authors with their years and answers whether an author died early enough. Read
 * fills the map of death years that Accepts looks up, so before a Read nobody is accepted. Birth
 * years only serve to check the line and are then dropped, and entries read before a bad line stay
 * in the map.
 */
#include "AuthorList.h"

#include "QuoteList.h"

#include <charconv>
#include <fstream>

namespace {
bool ReadYear(const std::string& text, int& year)
{
    const char* first = text.data() + (text.rfind('-', 0) == 0 ? 1 : 0);
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), year);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    // A leading minus was stepped over above: "-43" is parsed as 43 and negated here.
    year = first == text.data() ? year : -year;
    return true;
}
} // namespace

bool AuthorList::Read(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> parts;
        if (!QuoteList::SplitLine(line, parts))
            continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        int born = 0;
        int died = 0;
        if (parts.size() != 3 || parts[0].empty() || !ReadYear(parts[1], born) || !ReadYear(parts[2], died)) {
            error = where + "expected author | born | died";
            return false;
        }
        // The name is added only when the years are in order, so the other possible failure is a
        // repeated name.
        if (died < born || !_died.emplace(parts[0], died).second) {
            error = where + (died < born ? "died before being born" : "listed twice");
            return false;
        }
    }
    return true;
}

bool AuthorList::Accepts(const std::string& author) const
{
    // A death in 1929 passes, one in 1930 does not.
    const auto found = _died.find(author);
    return found != _died.end() && found->second < kDiedBefore;
}
