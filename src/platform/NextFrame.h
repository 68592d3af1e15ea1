#pragma once

#include "engine/Subscription.h"

#include <functional>
#include <vector>

namespace Platform {

// How a desktop stand-in answers later, as the real SDKs do: on the main
// thread, in the next frame.
class NextFrame {
public:
    // `step` runs then, unless this is gone by that time.
    void Post(std::function<void()> step);

private:
    std::vector<Engine::Subscription> _waiting;
};

} // namespace Platform
