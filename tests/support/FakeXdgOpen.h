#pragma once

#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A stand-in xdg-open in a folder of its own: put the folder first on PATH
// and every start writes its arguments, one per line after their count, to
// opened.txt beside it.
class FakeXdgOpen {
public:
    FakeXdgOpen()
    {
        const auto script = _folder / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$(dirname \"$0\")/opened.txt\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::string Path() const
    {
        const char* path = std::getenv("PATH");
        return _folder.path().string() + ":" + (path ? path : "/usr/bin:/bin");
    }
    // For a child's environment.
    std::string Variable() const { return "PATH=" + Path(); }

    // The lines written so far, once at least `lines` are there (the browser starts it aside);
    // what there is after `patience` otherwise.
    std::vector<std::string> Lines(std::size_t lines, std::chrono::seconds patience = std::chrono::seconds(20)) const
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        for (;;) {
            std::vector<std::string> read;
            std::ifstream file(_folder / "opened.txt");
            for (std::string line; std::getline(file, line);)
                read.push_back(line);
            if (read.size() >= lines || std::chrono::steady_clock::now() > until)
                return read;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    TempFolder _folder;
};
