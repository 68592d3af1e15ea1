// The avatars' own tool:
//
//   glyphica-avatars sheet FILE     every avatar of the catalogue on one PNG (docs/avatars.png)

#include "AvatarSheet.h"

#include <iostream>
#include <string>

namespace {
constexpr const char* kUsage = R"(usage: glyphica-avatars sheet FILE

Draws every avatar of the catalogue (assets/Settings/AvatarsData.json) through the
game's own avatar view, with what unlocks each, onto one PNG: FILE.
)";
} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc == 2 && (command == "--help" || command == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3 || command != "sheet") {
        std::cerr << kUsage;
        return 2;
    }
    return AvatarSheet::Write(argv[2]) ? 0 : 1;
}
