#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// Where the player's files live: the front end's explicit choice (--data-dir),
// else $XDG_DATA_HOME/<appFolder>, else ~/.local/share/<appFolder>.
class DataDirectory {
public:
    // The folder to use, without touching the disk; nullopt when no rule gives one.
    static std::optional<std::filesystem::path> Locate(std::string_view appFolder, const std::filesystem::path& overridePath = {});
    // Locate() and create the folder; nullopt (logged) when that fails.
    static std::optional<std::filesystem::path> Prepare(std::string_view appFolder, const std::filesystem::path& overridePath = {});
};

} // namespace Engine
