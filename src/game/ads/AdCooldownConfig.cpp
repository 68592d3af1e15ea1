#include "game/ads/AdCooldownConfig.h"

#include "game/core/FirebaseRemoteField.h"

namespace Quorvane::Core::Ads {

using namespace Modules::Core::Scripts::RemoteConfigs;

void AdCooldownConfig::AddRemoteFields(RemoteFieldList& fields)
{
    AbstractAdCooldownConfig::AddRemoteFields(fields);
    // Seconds between two adverts of a kind: a day at most.
    fields.emplace_back("m_cooldown", m_cooldown, RemoteFloatField("ad_cooldown_value", {0, 86'400}, true));
}

} // namespace Quorvane::Core::Ads
