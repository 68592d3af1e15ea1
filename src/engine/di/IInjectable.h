#pragma once

namespace Engine {

class DiContainer;

// The injection hook: the container calls Inject right after creating an
// object, before anything else uses it. Plain classes may also just declare a
// member `void Inject(DiContainer&)`; components on template objects need
// this interface, because the container only sees them as components.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(DiContainer& container) = 0;
};

} // namespace Engine
