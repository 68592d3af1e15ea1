#pragma once

#include <string>
#include <vector>

// One line of the quotation list.
struct Quote {
    std::string text;
    std::string author;
    std::string description;
    int line = 0;
};

// The committed list of quotations the levels are made from.
class QuoteList {
public:
    // Reads "quotation | author | description" lines; '#' lines and blank lines are
    // skipped. False with the first problem, naming its line, in `error`.
    static bool Read(const std::string& path, std::vector<Quote>& quotes, std::string& error);
};
