#pragma once

namespace Modules::Core::Platform::Interfaces {

// Something that takes its place in an ordered run by a number, lowest first.
class IOrder {
public:
    virtual ~IOrder() = default;
    virtual int Order() const = 0;
};

} // namespace Modules::Core::Platform::Interfaces
