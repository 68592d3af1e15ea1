#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts {

// Where the desktop's remote-configuration client fetches from. An empty
// address means there is no service: the game runs on its authored values.
class RemoteConfigServerSettings : public ScriptableSingleton<RemoteConfigServerSettings> {
public:
    // An https:// address that answers the fetch protocol's POST.
    const std::string& fetchAddress() const { return _fetchAddress; }
    // Sent with every fetch; the server may tell apps apart by it.
    const std::string& appId() const { return _appId; }
    // A PEM file of the certificates to trust instead of the system's; empty: the system's.
    const std::string& caFile() const { return _caFile; }
    // The most one fetch may take, in seconds.
    float requestTimeoutSeconds() const { return _requestTimeoutSeconds; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RemoteConfigServerSettings, _fetchAddress, _appId, _caFile, _requestTimeoutSeconds)

private:
    std::string _fetchAddress;
    std::string _appId;
    std::string _caFile;
    float _requestTimeoutSeconds = 30.0f;
};

} // namespace CustomPlugins::AdsAndAnalytics::Firebase::Scripts
