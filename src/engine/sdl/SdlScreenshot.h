#pragma once

#include "engine/Color.h"

#include <filesystem>
#include <memory>

namespace Engine {

class Runtime;
class TtfFontCache;

// A picture of the runtime's current frame at the screen's size, drawn by
// the SDL renderer in software, with no display needed.
class SdlScreenshot {
public:
    // False (logged) when the picture cannot be drawn or written.
    static bool Save(Runtime& runtime, std::shared_ptr<TtfFontCache> fonts, const std::filesystem::path& file,
                     Color background = Color::Black());
};

} // namespace Engine
