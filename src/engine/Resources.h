#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

// Packaged files under the assets folder, addressed by relative path
// ("Settings/Theme.json"). Paths that would leave the folder are refused.
// The folder is the process's (GLYPHICA_ASSETS, or the one built in) unless
// the current runtime was given one of its own.
class Resources {
public:
    static const std::filesystem::path& Root();
    // `runtime` reads its packaged files from `root` for as long as it lives.
    static void SetRoot(Runtime& runtime, std::filesystem::path root);

    static std::optional<std::string> LoadText(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);

    // The full path of a packaged file, or nullopt when the path is not a safe relative one.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);

    // The packaged file of font `name` ("Fonts/<name>.ttf").
    static std::string FontFile(std::string_view name);
    // Whether `name` is a font of Fonts/: a plain file name, no path, whose file is there.
    static bool HasFont(std::string_view name);
};

} // namespace Engine
