// The avatars' own tool:
//
//   glyphica-avatars sheet FILE     every avatar of the catalogue on one PNG (docs/avatars.png)

#include "AvatarSheet.h"

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "sheet") {
        std::cerr << "usage: glyphica-avatars sheet FILE\n";
        return 2;
    }
    return AvatarSheet::Write(argv[2]) ? 0 : 1;
}
