/*
 * Draws the runtime into an offscreen target of its screen's size and saves that as a PNG; the
 * inner scope ends the SdlRenderer, which draws through the target's renderer, before the file is
 * written.
 */
#include "engine/sdl/SdlScreenshot.h"

#include "engine/Runtime.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "engine/sdl/SdlRenderer.h"

namespace Engine {

bool SdlScreenshot::Save(Runtime& runtime, std::shared_ptr<TtfFontCache> fonts, const std::filesystem::path& file,
                         Color background)
{
    auto target = SdlOffscreenTarget::Create(runtime.screen().width(), runtime.screen().height());
    if (!target)
        return false;
    {
        SdlRenderer renderer(target->renderer(), std::move(fonts));
        renderer.SetClearColor(background);
        renderer.Render(runtime);
    }
    return target->SavePng(file);
}

} // namespace Engine
