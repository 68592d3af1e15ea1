#pragma once

#include <string>

namespace Modules::Core::Scripts::RemoteConfigs {

// A record that gives the keys of its suffixed remote fields an ending of its own.
class IAttributeSuffix {
public:
    virtual ~IAttributeSuffix() = default;
    virtual std::string RemoteFieldSuffix() const = 0;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
