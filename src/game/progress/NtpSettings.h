/*
 * Holds a server list and a port filled from JSON; a member the JSON lacks takes its default, an
 * empty list or port 123.
 */
#pragma once

#include "game/core/ScriptableSingleton.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// The time servers the clock correction asks, in order.
class NtpSettings : public ScriptableSingleton<NtpSettings> {
public:
    const std::vector<std::string>& servers() const { return _servers; }
    std::int32_t port() const { return _port; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(NtpSettings, _servers, _port)

private:
    std::vector<std::string> _servers;
    std::int32_t _port = 123;
};
