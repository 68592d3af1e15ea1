/*
 * Hands out one SdlModuleEntry through the exported function and forwards its calls to
 * DesktopFrontEnd and SdlScreenshot, lending the latter a font cache that outlives each picture.
 */
#include "app/SdlModuleEntry.h"

#include "engine/sdl/SdlScreenshot.h"
#include "engine/sdl/TtfFontCache.h"

SdlModuleEntry::SdlModuleEntry() = default;
SdlModuleEntry::~SdlModuleEntry() = default;

int SdlModuleEntry::RunWindow(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir,
                              const DesktopFrontEnd::SceneBuilder& buildScene)
{
    return DesktopFrontEnd::Run(options, dataDir, buildScene);
}

bool SdlModuleEntry::SaveScreenshot(Engine::Runtime& runtime, const std::filesystem::path& file, Engine::Color background)
{
    if (!_fonts)
        _fonts = std::make_shared<Engine::TtfFontCache>();
    return Engine::SdlScreenshot::Save(runtime, _fonts, file, background);
}

SdlModule* GlyphicaSdlModule()
{
    // Made on the first call and owned by the module: callers get a plain pointer they must not
    // delete.
    static SdlModuleEntry module;
    return &module;
}
