/*
 * Maps relative asset paths to files below one root folder and reads them. LoadText, Exists and,
 * through Exists, HasFont get their path from Resolve, so its refusals hold for them all. The root
 * is looked up on every call, so a folder given by SetRoot counts only while that runtime is the
 * current one.
 */
#include "engine/Resources.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// Where the process was started to find them; it never changes.
const std::filesystem::path& ProcessRoot()
{
    static const std::filesystem::path root = [] {
        // A variable that is set but empty counts as unset.
        if (const char* fromEnvironment = std::getenv("GLYPHICA_ASSETS"); fromEnvironment && *fromEnvironment)
            return std::filesystem::path(fromEnvironment);
        return std::filesystem::path(GLYPHICA_ASSETS_DIR);
    }();
    return root;
}

struct RuntimeRoot {
    std::filesystem::path root;
};
} // namespace

const std::filesystem::path& Resources::Root()
{
    const RuntimeRoot* own = Runtime::FindCurrent<RuntimeRoot>();
    return own ? own->root : ProcessRoot();
}

void Resources::SetRoot(Runtime& runtime, std::filesystem::path root)
{
    runtime.services().Get<RuntimeRoot>().root = std::move(root);
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath)
{
    const std::filesystem::path relative(relativePath);
    if (relative.empty() || relative.is_absolute() || relative.has_root_name())
        return std::nullopt;
    // Whole parts are compared: "a/../b" is refused although it would stay inside, while "a..b"
    // passes.
    for (const auto& part : relative)
        if (part == "..")
            return std::nullopt;
    return Root() / relative;
}

std::optional<std::string> Resources::LoadText(std::string_view relativePath)
{
    const auto path = Resolve(relativePath);
    if (!path) {
        Logger::Error("Refused resource path '" + std::string(relativePath) + "'");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt: the failbit this then sets on `text` is
    // not looked at.
    text << in.rdbuf();
    return std::move(text).str();
}

bool Resources::Exists(std::string_view relativePath)
{
    const auto path = Resolve(relativePath);
    // Taking the error code keeps is_regular_file from throwing; a failed query counts as false.
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::string Resources::FontFile(std::string_view name) { return "Fonts/" + std::string(name) + ".ttf"; }

bool Resources::HasFont(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name.front() != '.' && Exists(FontFile(name));
}

} // namespace Engine
