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

// The display's facts as the run first read them: the banner is sized from them once, so
// the tablet decision and the swipe threshold must not change under it.
struct DisplayFacts {
    std::optional<float> density;
    std::optional<float> dpi;
    std::optional<bool> largeDiagonal;
    std::optional<float> swipeOffsetThreshold;
};

// `read` on the run's first ask, its answer after that (without a runtime, every time).
template <class T, class Read> T ReadOnce(std::optional<T> DisplayFacts::*fact, Read read)
{
    if (!Engine::Runtime::HasCurrent())
        return read();
    std::optional<T>& value = Engine::Runtime::Current().services().Get<DisplayFacts>().*fact;
    if (!value)
        value = read();
    return *value;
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
    return ReadOnce(&DisplayFacts::density, [] {
        const auto metrics = Metrics();
        return metrics && metrics->density > 0.0f ? metrics->density : 1.0f;
    });
}

float DeviceInfo::dpi()
{
    return ReadOnce(&DisplayFacts::dpi, [] {
        const auto metrics = Metrics();
        return metrics ? (metrics->xdpi + metrics->ydpi) * 0.5f : 0.0f;
    });
}

bool DeviceInfo::isLargeDiagonal()
{
    return ReadOnce(&DisplayFacts::largeDiagonal, [] {
        const auto metrics = Metrics();
        // A display that reports no dpi on an axis cannot be measured.
        if (!metrics || !(metrics->xdpi > 0.0f) || !(metrics->ydpi > 0.0f))
            return false;
        const Engine::Vector2 size = screenSize();
        return std::hypot(size.x / metrics->xdpi, size.y / metrics->ydpi) >= kLargeDiagonalInches;
    });
}

float DeviceInfo::swipeOffsetThreshold()
{
    return ReadOnce(&DisplayFacts::swipeOffsetThreshold, [] {
        const float dotsPerInch = dpi();
        if (dotsPerInch > 100.0f && dotsPerInch < 1000.0f)
            return dotsPerInch * 0.16f;
        return screenSize().y * 0.03f;
    });
}
