#pragma once

namespace Modules::Core::Scripts::RemoteConfigs {

class RemoteConfig;

// Writes the remote values into one record's marked fields.
class IRemoteConfigsMapper {
public:
    virtual ~IRemoteConfigsMapper() = default;
    virtual void SetRemoteConfigsValue(RemoteConfig& remoteConfig) = 0;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
