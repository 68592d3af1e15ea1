/*
 * Chooses the data folder by trying the explicit path, then two environment variables, and stops
 * at the first that gives a usable value. Locate only computes the path; Prepare builds on it,
 * creates the folder and logs failures.
 */
#include "engine/DataDirectory.h"

#include "engine/Logger.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {
// Relative values are ignored, as the base-directory convention requires.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, so the search moves on to the next rule.
    if (!value || !*value)
        return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute())
        return std::nullopt;
    return path;
}
} // namespace

std::optional<std::filesystem::path> DataDirectory::Locate(std::string_view appFolder, const std::filesystem::path& overridePath)
{
    // Taken exactly as given: it may be relative, and appFolder is not appended.
    if (!overridePath.empty())
        return overridePath;
    if (auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME"))
        return *dataHome / appFolder;
    if (auto home = AbsoluteFromEnvironment("HOME"))
        return *home / ".local" / "share" / appFolder;
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory::Prepare(std::string_view appFolder, const std::filesystem::path& overridePath)
{
    std::optional<std::filesystem::path> folder = Locate(appFolder, overridePath);
    if (!folder) {
        Logger::Error("Data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    // The second check reuses the error variable, so the message gives the system's reason if
    // there is one and "not a folder" otherwise.
    if (error || !std::filesystem::is_directory(*folder, error)) {
        Logger::Error("Data directory: cannot create " + folder->string() + " (" +
                      (error ? error.message() : std::string("not a folder")) + ")");
        return std::nullopt;
    }
    return folder;
}

} // namespace Engine
