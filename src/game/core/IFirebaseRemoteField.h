#pragma once

namespace Modules::Core::Scripts::RemoteConfigs {

// Marks the remote fields whose values come from the Firebase module.
class IFirebaseRemoteField {
public:
    virtual ~IFirebaseRemoteField() = default;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
