#pragma once

#include "game/core/IRemoteConfigsMapper.h"

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

// Reads each Firebase-marked field's key from the Firebase manager and writes
// the parsed value into the field. A value that does not parse is replaced
// by the last good one seen since launch, reported as a configuration issue;
// with none, the field keeps its value.
class FirebaseRemoteConfigsMapper final : public Modules::Core::Scripts::RemoteConfigs::IRemoteConfigsMapper {
public:
    // Does nothing until the Firebase services are up.
    void SetRemoteConfigsValue(Modules::Core::Scripts::RemoteConfigs::RemoteConfig& remoteConfig) override;
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
