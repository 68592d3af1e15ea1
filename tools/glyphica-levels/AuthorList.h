#pragma once

#include <map>
#include <string>

// The authors whose words may become levels, with their years; the committed list is
// tools/glyphica-levels/authors.txt.
class AuthorList {
public:
    // Public domain here means the author died before this year.
    static constexpr int kDiedBefore = 1930;

    // Reads "author | born | died" lines (years before the common era negative); '#'
    // lines and blank lines are skipped. False with the first problem, naming its line.
    bool Read(const std::string& path, std::string& error);

    // Listed, and died before kDiedBefore.
    bool Accepts(const std::string& author) const;
    int size() const { return static_cast<int>(_died.size()); }

private:
    std::map<std::string, int> _died;
};
