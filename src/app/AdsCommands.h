#pragma once

#include <functional>

class HeadlessDriver;

namespace Quorvane::Core::Installers {
class ProjectContext;
}

// The headless driver's commands that drive the adverts from outside (see the
// README): `ads rewarded|interstitial [PLACEMENT]`, `ads banner show|hide`
// and `network offline|online`. What the ad core reports back goes into the
// dump's events.
class AdsCommands {
public:
    // `services` answers the running services, or null before they start.
    static void Install(HeadlessDriver& driver, std::function<Quorvane::Core::Installers::ProjectContext*()> services);
};
