#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

// A database file that cannot be read is kept for whoever wants to look at it,
// never deleted: it moves to "<file>.unreadable-<UTC time>" (with a counter when
// that name is taken), SQLite's side files with it.
class DamagedFile {
public:
    // The new name; nullopt, with the reason in `error`, when the file could not be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error);
};

} // namespace Engine
