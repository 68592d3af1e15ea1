#pragma once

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
    static void Install(HeadlessDriver& driver, Quorvane::Core::Installers::ProjectContext& services);
};
