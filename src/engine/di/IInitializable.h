#pragma once

namespace Engine {

// A service the container initialises once when it starts, after every eager
// service exists and has been injected. Bind the class with this interface
// among its contracts (BindInterfacesAndSelfTo does that when it is listed).
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Engine
