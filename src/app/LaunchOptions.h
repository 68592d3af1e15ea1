#pragma once

#include "engine/sdl/SdlWindow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    // --showcase: the engine showcase, a development entry.
    bool showcase = false;
    // --debug-menu: the testers' menu opens over the first screen, a development entry.
    bool debugMenu = false;
    std::string dataDir;   // empty: the player's usual data directory
    std::string script;    // headless: a file, or "-" for standard input
    // Insets in pixels: left, top, right, bottom (emulates a phone's notch and bars).
    std::optional<std::vector<int>> safeArea;
    // --size WxH in pixels: the window's starting size, or the headless screen's.
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    std::optional<Size> size;
    // The size asked for, else the phone's (PhoneScreen).
    Size ScreenSize() const;
    // "WxH": two whole numbers of pixels, digits only, each side within the limits.
    static std::optional<Size> ParseSize(std::string_view text);
    static constexpr int kMinSide = 240;
    static constexpr int kMaxSide = 8192;
    // --board N: level N alone on the board (from 1).
    std::optional<int> board;
    // --template NAME: that template alone on a canvas.
    std::optional<std::string> templateName;
    // --renderer software|accelerated for the window; unset: accelerated unless it rasterises on the CPU.
    std::optional<Engine::SdlWindow::Renderer> renderer;
    // --stats: one line on standard error at the end: the frames drawn and skipped.
    bool stats = false;
    // --library-logs: the notes libraries write of their own (the sound device's) reach standard error.
    bool libraryLogs = false;
    // The in-house analytics collection to send to instead of the settings' one, and the certificates to trust for it.
    std::string analyticsEndpoint;
    std::string analyticsCaFile;
    // --device-time YYYY-MM-DDTHH:MM:SSZ (headless): the device clock starts there, in Unix seconds.
    std::optional<std::int64_t> deviceTime;
    static std::optional<std::int64_t> ParseDeviceTime(std::string_view text);
    // --time-server HOST:PORT: the one NTP server asked, instead of the settings' list (a
    // headless run without it asks none).
    std::optional<std::string> timeServerHost;
    std::uint16_t timeServerPort = 0;
    std::vector<std::string> errors;

    static LaunchOptions Parse(int argc, const char* const argv[]);
    static const char* Usage();
};
