#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// Where the player's files live: the front end's explicit choice (--data-dir),
// else $XDG_DATA_HOME/glyphica, else ~/.local/share/glyphica.
class DataDirectory {
public:
    // The folder to use, without touching the disk; nullopt when no rule gives one.
    static std::optional<std::filesystem::path> Locate(const std::filesystem::path& overridePath = {});
    // Locate() and create the folder; nullopt (logged) when that fails.
    static std::optional<std::filesystem::path> Prepare(const std::filesystem::path& overridePath = {});
};

} // namespace Engine
