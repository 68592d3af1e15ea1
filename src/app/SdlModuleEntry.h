#pragma once

#include "app/SdlModule.h"

#include <memory>

namespace Engine {
class TtfFontCache;
}

// The SDL module's side of SdlModule: the desktop window, and the software renderer for pictures.
class SdlModuleEntry final : public SdlModule {
public:
    SdlModuleEntry();
    ~SdlModuleEntry() override;

    int RunWindow(const LaunchOptions& options, const std::optional<std::filesystem::path>& dataDir,
                  const DesktopFrontEnd::SceneBuilder& buildScene) override;
    bool SaveScreenshot(Engine::Runtime& runtime, const std::filesystem::path& file, Engine::Color background) override;

private:
    // The pictures' fonts, opened for the first and kept for the next.
    std::shared_ptr<Engine::TtfFontCache> _fonts;
};
