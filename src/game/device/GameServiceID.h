#pragma once

#include <nlohmann/json.hpp>

#include <string>

// A board or achievement as each platform's game service names it.
struct GameServiceID {
    std::string globalId;
    std::string ios;
    std::string android;

    const std::string& id() const { return android; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(GameServiceID, globalId, ios, android)
};
