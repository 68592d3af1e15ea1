#pragma once

#include "game/ads/AbstractAdCooldownConfig.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Quorvane::Core::Ads {

// A packaged cooldown: its id, the kind of advert it holds back and for how long.
class AdCooldownConfig final : public AbstractAdCooldownConfig {
public:
    std::string RemoteFieldSuffix() const override { return m_id; }
    std::string Id() const override { return m_id; }
    AdType AdsType() const override { return m_adsType; }
    float Cooldown() const override { return m_cooldown; }

    void AddRemoteFields(Modules::Core::Scripts::RemoteConfigs::RemoteFieldList& fields) override;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(AdCooldownConfig, m_id, m_adsType, m_cooldown)

private:
    std::string m_id;
    AdType m_adsType = AdType::Inter;
    float m_cooldown = 60.0f;
};

} // namespace Quorvane::Core::Ads
