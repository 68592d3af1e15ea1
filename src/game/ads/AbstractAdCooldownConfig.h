#pragma once

#include "game/ads/AdType.h"
#include "game/core/IAttributeSuffix.h"
#include "game/core/RemoteConfig.h"

#include <string>

namespace Quorvane::Core::Ads {

// One cooldown's settings; its remote keys end with its id.
class AbstractAdCooldownConfig : public Modules::Core::Scripts::RemoteConfigs::RemoteConfig,
                                 public Modules::Core::Scripts::RemoteConfigs::IAttributeSuffix {
public:
    virtual std::string Id() const = 0;
    virtual AdType AdsType() const = 0;
    // Seconds.
    virtual float Cooldown() const = 0;
};

} // namespace Quorvane::Core::Ads
