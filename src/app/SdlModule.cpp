/*
 * Finds the shared library beside the running executable, opens it with dlopen and calls its one
 * exported function to get the object behind the SdlModule interface.
 */
#include "app/SdlModule.h"

#include "engine/Logger.h"

#include <dlfcn.h>

#include <system_error>

namespace {
constexpr const char* kFileName = "glyphica-sdl.so";

SdlModule* Open()
{
    std::error_code error;
    // If the link cannot be read, the bare file name goes to dlopen, which then searches the
    // system's library paths.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path file = error ? std::filesystem::path(kFileName) : program.parent_path() / kFileName;
    // Kept for the rest of the run: what it made may live until the end.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Engine::Logger::Error(std::string("The window and pictures are unavailable: ") + dlerror());
        return nullptr;
    }
    const auto entry = reinterpret_cast<SdlModule* (*)()>(dlsym(handle, "GlyphicaSdlModule"));
    if (!entry) {
        Engine::Logger::Error(file.string() + " is not the game's SDL module");
        return nullptr;
    }
    return entry();
}
} // namespace

SdlModule* SdlModule::Load()
{
    // A failed load is kept too: later calls return the same null without retrying or logging
    // again.
    static SdlModule* const module = Open();
    return module;
}
