#pragma once

#include <nlohmann/json.hpp>

#include <string>

// One address per store platform; this build reads the google entry.
struct PerPlatformSettings {
    std::string google;
    std::string ios;
    std::string Default;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PerPlatformSettings, google, ios, Default)
};
