#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvane::Core::Utils {

// The connectivity probe: the page asked for, and how long it may take to answer.
class NetworkCheckSettings : public ScriptableSingleton<NetworkCheckSettings> {
public:
    // An http:// or https:// page that answers quickly; empty: there is nothing to probe.
    const std::string& probeAddress() const { return _probeAddress; }
    float timeoutSeconds() const { return _timeoutSeconds; }
    // The run starts off the network (a tester's switch; the driver's `network` command turns it).
    bool offline() const { return _offline; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(NetworkCheckSettings, _probeAddress, _timeoutSeconds, _offline)

private:
    std::string _probeAddress;
    float _timeoutSeconds = 10.0f;
    bool _offline = false;
};

} // namespace Quorvane::Core::Utils
