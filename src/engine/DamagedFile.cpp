/*
 * Renames an unreadable database to a free, time-stamped name and takes its side files along under
 * the same new base. The main file goes first; if that fails, the side files stay where they are
 * and the caller gets the error.
 */
#include "engine/DamagedFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

namespace Engine {

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix)
{
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::filesystem::path AsideName(const std::filesystem::path& file)
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32] = "unknown-time";
    std::tm utc{};
    if (gmtime_r(&now, &utc))
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::filesystem::path base = WithSuffix(file, std::string(".unreadable-") + stamp);
    std::filesystem::path candidate = base;
    std::error_code error;
    // The check matters because a POSIX rename silently replaces an existing file. Links are not
    // followed, so a dangling one counts as taken too. The second file within one second gets
    // "-2", the third "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n)
        candidate = WithSuffix(base, "-" + std::to_string(n));
    return candidate;
}

// SQLite's side files, which belong with the database wherever it goes.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

} // namespace

std::optional<std::filesystem::path> DamagedFile::MoveAside(const std::filesystem::path& file, std::error_code& error)
{
    const std::filesystem::path aside = AsideName(file);
    std::filesystem::rename(file, aside, error);
    if (error)
        return std::nullopt;
    // A stale journal left next to a fresh database would be played back into it.
    for (const char* suffix : kSideFileSuffixes) {
        // Kept apart from the caller's error: the database has already moved, so a side file that
        // fails does not turn the result into a failure.
        std::error_code sideError;
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (std::filesystem::exists(std::filesystem::symlink_status(side, sideError)))
            std::filesystem::rename(side, WithSuffix(aside, suffix), sideError);
    }
    return aside;
}

} // namespace Engine
