#pragma once

#include <string>
#include <vector>

// One line of a quotation list.
struct Quote {
    std::string text;
    std::string author;
    std::string description; // may be empty: better none than one that is not certain
    std::string chapter;     // the theme of the chapter the line is in, for the event list
    int line = 0;
};

// The committed lists of quotations the levels are made from.
class QuoteList {
public:
    // Reads "quotation | author | description" lines; a "[theme]" line starts a chapter
    // with that theme; '#' lines and blank lines are skipped. False with the first
    // problem, naming its line, in `error`.
    static bool Read(const std::string& path, std::vector<Quote>& quotes, std::string& error);

    // The trimmed '|'-separated parts of a line; false for a blank or '#' line.
    static bool SplitLine(const std::string& line, std::vector<std::string>& parts);
};
