#pragma once

#include <filesystem>

// Every avatar of the catalogue on one phone-sized page, drawn through the
// game's own avatar view and named with what unlocks it.
class AvatarSheet {
public:
    // False (logged) when the picture cannot be made.
    static bool Write(const std::filesystem::path& file);
};
