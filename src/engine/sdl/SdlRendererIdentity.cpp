/*
 * Asks SDL which driver is behind a renderer and, for its OpenGL drivers, asks GL itself for the
 * renderer and vendor strings, so that a CPU rasteriser posing as accelerated can be recognised by
 * name. Of cleans the texts of control characters, newlines included; the line-based form that
 * Serialize writes and Parse reads back depends on that, as a newline inside a field would shift
 * the fields after it.
 */
#include "engine/sdl/SdlRendererIdentity.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {

constexpr std::string_view kHeader = "sdl-renderer-identity 1";

// GL renderer strings of rasterisers that run on the CPU: Mesa's gallium and
// classic ones, Google's SwiftShader, and the fallbacks of Windows and macOS.
constexpr std::array kSoftwareMarkers = {
    std::string_view("llvmpipe"),    std::string_view("softpipe"),    std::string_view("swrast"),
    std::string_view("software rasterizer"), std::string_view("swiftshader"), std::string_view("gdi generic"),
    std::string_view("apple software renderer"),
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so each byte passes through as
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A driver's own text, on one line, printable.
std::string Clean(const char* text)
{
    std::string clean = text ? text : "";
    std::replace_if(clean.begin(), clean.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }, ' ');
    return clean;
}

} // namespace

SdlRendererIdentity SdlRendererIdentity::Of(SDL_Renderer* renderer)
{
    SdlRendererIdentity identity;
    SDL_RendererInfo info{};
    // On failure the default identity goes back: an empty driver, which Describe words as "unknown
    // driver", and no software flag.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return identity;
    identity.driver = Clean(info.name);
    identity.softwareFlag = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (identity.driver.rfind("opengl", 0) == 0) {
        // Taken through SDL so that the game does not link against a GL library.
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kVendor = 0x1F00, kRenderer = 0x1F01;
        // glGetString yields null when it cannot answer, and Clean turns that into an empty
        // string.
        if (auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            identity.glRenderer = Clean(reinterpret_cast<const char*>(getString(kRenderer)));
            identity.glVendor = Clean(reinterpret_cast<const char*>(getString(kVendor)));
        }
    }
    return identity;
}

bool SdlRendererIdentity::IsSoftwareRasteriser() const
{
    if (softwareFlag || driver == "software")
        return true;
    // The markers are lower case, so the text must be too; an empty glRenderer matches none of
    // them.
    const std::string renderer = Lower(glRenderer);
    return std::any_of(kSoftwareMarkers.begin(), kSoftwareMarkers.end(),
                       [&](std::string_view marker) { return renderer.find(marker) != std::string::npos; });
}

std::string SdlRendererIdentity::Describe() const
{
    std::string text = driver.empty() ? "unknown driver" : driver;
    if (!glRenderer.empty())
        text += ": " + glRenderer;
    if (!glVendor.empty())
        text += ", " + glVendor;
    return text;
}

std::string SdlRendererIdentity::Serialize() const
{
    return std::string(kHeader) + '\n' + driver + '\n' + (softwareFlag ? "1" : "0") + '\n' + glRenderer + '\n' +
           glVendor + '\n';
}

std::optional<SdlRendererIdentity> SdlRendererIdentity::Parse(std::string_view text)
{
    std::array<std::string_view, 5> lines;
    for (auto& line : lines) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        line = text.substr(0, end);
        text.remove_prefix(end + 1);
    }
    // Five lines must use up the text exactly: header, driver, flag, GL renderer, GL vendor. The
    // GL lines may be empty, but a sixth line or a last line without its newline is refused.
    if (!text.empty() || lines[0] != kHeader || (lines[2] != "0" && lines[2] != "1"))
        return std::nullopt;
    return SdlRendererIdentity{std::string(lines[1]), lines[2] == "1", std::string(lines[3]), std::string(lines[4])};
}

} // namespace Engine
