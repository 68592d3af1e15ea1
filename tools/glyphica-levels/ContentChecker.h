#pragma once

#include "AuthorList.h"

#include <string>
#include <vector>

// What the content check found over every pool of levels.
struct ContentReport {
    struct Pool {
        std::string name;
        int levels = 0;
        int minimum = 0;
    };
    std::vector<Pool> pools;
    std::vector<std::string> problems;
};

// Checks the levels of every pool (the main path, the daily and the event levels) as
// the game reads them, together: no quotation twice, accepted authors, boards of the
// game's size, letters a key can type, a difficulty curve without jumps, and the
// pools' sizes and chapters.
class ContentChecker {
public:
    struct Sizes {
        int mainPath = 1000;
        int daily = 366;
        int events = 140;
    };
    // Between one level of a pool and the next, the difficulty figure moves by at most this.
    static constexpr int kMaxJump = 70;

    // The pools under the current assets root.
    static ContentReport Check(const AuthorList& authors, const Sizes& sizes);

    // The letters of a quotation, lower case: two quotations that differ only in case,
    // spacing or punctuation are the same.
    static std::string Normalized(const std::string& quote);
};
