#pragma once

namespace Engine {

// A monotonic source of seconds. The runtime reads it once a frame.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() const = 0;
};

} // namespace Engine
