#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Quorvane::Core::Installers {
class ProjectContext;
}

// The game services as the headless driver's dump shows them (see the README).
class ServicesDump {
public:
    // Each loading waiter with its state, and whether the loading has ended.
    static nlohmann::json Loading(Quorvane::Core::Installers::ProjectContext& services);
    // The remote values in effect and the settings fields they changed.
    static nlohmann::json RemoteConfig(Quorvane::Core::Installers::ProjectContext& services);
    // The game's analytics, each back-end's last events and waiting ones, and the in-house queue.
    static nlohmann::json Analytics(Quorvane::Core::Installers::ProjectContext& services);
    // The ad core: readiness per format, the cooldowns, the load retries, the revenue cache and the network switch.
    static nlohmann::json Ads(Quorvane::Core::Installers::ProjectContext& services);
    // What the desktop's ad network shows: the full-screen advert and the banner.
    static nlohmann::json HouseAds(Quorvane::Core::Installers::ProjectContext& services);
};
