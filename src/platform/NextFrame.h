#pragma once

#include <functional>
#include <memory>

namespace Platform {

// How a desktop stand-in answers later, as the real SDKs do: on the main
// thread, in the next frame.
class NextFrame {
public:
    // `step` runs then, unless `owner` is gone by that time.
    static void Post(std::weak_ptr<const void> owner, std::function<void()> step);
};

} // namespace Platform
