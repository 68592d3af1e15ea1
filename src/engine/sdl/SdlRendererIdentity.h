#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace Engine {

// Who draws behind an SDL renderer: SDL's driver, whether SDL itself calls it
// software, and for OpenGL drivers the GL renderer and vendor strings. An
// "accelerated" OpenGL renderer may still be a rasteriser on the CPU (Mesa's
// llvmpipe on a machine without a GPU), which costs far more memory and
// threads than SDL's own software renderer for the same pictures.
struct SdlRendererIdentity {
    std::string driver;     // SDL's name for it: "opengl", "opengles2", "software", ...
    bool softwareFlag = false;
    std::string glRenderer; // empty when not OpenGL or not readable
    std::string glVendor;

    // The identity of a live renderer (its GL context is made current by SDL).
    static SdlRendererIdentity Of(SDL_Renderer* renderer);

    // True when the pixels are computed on the CPU after all.
    bool IsSoftwareRasteriser() const;
    // One line for the log: "opengl: llvmpipe (LLVM 15.0.6, 256 bits), Mesa/X.org".
    std::string Describe() const;

    // A line-based form for handing the identity across a process boundary.
    std::string Serialize() const;
    // nullopt for text that Serialize did not make.
    static std::optional<SdlRendererIdentity> Parse(std::string_view text);
};

} // namespace Engine
