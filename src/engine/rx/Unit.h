#pragma once

namespace Engine::Rx {

// The value of streams that only say "now" (timers).
struct Unit {
    bool operator==(const Unit&) const = default;
};

} // namespace Engine::Rx
