#pragma once

#include "app/DesktopFrontEnd.h"

#include "engine/Color.h"

#include <filesystem>
#include <optional>

namespace Engine {
class Runtime;
}

// What the game takes from SDL: the window with its renderer and sound, and pictures of
// frames. It is built as glyphica-sdl.so beside the game and loaded only when a window
// opens or a picture is taken, so a run without either (headless) maps none of SDL and
// of the libraries SDL pulls in: display servers, sound servers, image codecs.
class SdlModule {
public:
    // The module beside the running program, loaded on the first call and kept; nullptr,
    // logged, when it cannot be loaded.
    static SdlModule* Load();

    virtual ~SdlModule() = default;
    // DesktopFrontEnd::Run.
    virtual int RunWindow(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir,
                          const DesktopFrontEnd::SceneBuilder& buildScene) = 0;
    // A picture of the runtime's current frame at the screen's size (Engine::SdlScreenshot::Save).
    virtual bool SaveScreenshot(Engine::Runtime& runtime, const std::filesystem::path& file, Engine::Color background) = 0;
};

// The module's one entry: its SdlModule.
extern "C" SdlModule* GlyphicaSdlModule();
