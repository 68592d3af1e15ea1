/*
 * Turns the raw numbers of the runtime's screen into sizes, ratios and yes-or-no answers. Each
 * call reads the screen afresh through two local helpers that yield nothing when there is no
 * runtime, so the functions can be called before one exists.
 */
#include "game/device/DeviceInfo.h"

#include "engine/Runtime.h"

#include <cmath>
#include <optional>

namespace {

const Engine::Screen* CurrentScreen() { return Engine::Runtime::HasCurrent() ? &Engine::Runtime::Current().screen() : nullptr; }

std::optional<Engine::DisplayMetrics> Metrics()
{
    const Engine::Screen* screen = CurrentScreen();
    return screen ? screen->metrics() : std::nullopt;
}

} // namespace

Engine::Vector2 DeviceInfo::screenSize()
{
    const Engine::Screen* screen = CurrentScreen();
    return screen ? Engine::Vector2(static_cast<float>(screen->width()), static_cast<float>(screen->height())) : Engine::Vector2(0, 0);
}

Engine::Rect DeviceInfo::screenSafeRect()
{
    const Engine::Screen* screen = CurrentScreen();
    if (!screen)
        return {0, 0, 1, 1};
    const float width = static_cast<float>(screen->width()), height = static_cast<float>(screen->height());
    const Engine::Rect safe = screen->safeArea();
    // On a 1000 by 2000 screen, a safe area 1900 high starting at y 50 gives y 0.025 and height
    // 0.95.
    return {safe.x / width, safe.y / height, safe.width / width, safe.height / height};
}

float DeviceInfo::density()
{
    const auto metrics = Metrics();
    return metrics && metrics->density > 0.0f ? metrics->density : 1.0f;
}

float DeviceInfo::dpi()
{
    const auto metrics = Metrics();
    return metrics ? (metrics->xdpi + metrics->ydpi) * 0.5f : 0.0f;
}

bool DeviceInfo::isLargeDiagonal()
{
    const auto metrics = Metrics();
    // A display that reports no dpi on an axis cannot be measured.
    if (!metrics || !(metrics->xdpi > 0.0f) || !(metrics->ydpi > 0.0f))
        return false;
    const Engine::Vector2 size = screenSize();
    // 1080 by 2400 pixels at 400 dpi is 2.7 by 6 inches, a diagonal of about 6.58, which counts as
    // large.
    const float diagonal = std::hypot(size.x / metrics->xdpi, size.y / metrics->ydpi);
    return diagonal >= kLargeDiagonalInches;
}

float DeviceInfo::swipeOffsetThreshold()
{
    const float dotsPerInch = dpi();
    // 400 dpi gives 64 pixels; a dpi outside the range on a 2400-pixel-high screen gives 72.
    if (dotsPerInch > 100.0f && dotsPerInch < 1000.0f)
        return dotsPerInch * 0.16f;
    return screenSize().y * 0.03f;
}
