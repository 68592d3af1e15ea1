#pragma once

#include "game/core/RemoteFieldBinding.h"

#include <vector>

namespace Modules::Core::Scripts::RemoteConfigs {

using RemoteFieldList = std::vector<RemoteFieldBinding>;

// A settings record some of whose fields remote configuration may overwrite.
// Each record lists its marked fields in AddRemoteFields, next to its members;
// an override adds its base record's fields first:
//     void AddRemoteFields(RemoteFieldList& fields) override
//     {
//         AbstractAdConfig::AddRemoteFields(fields);
//         fields.emplace_back("m_delay", m_delay, RemoteFloatField("ad_delay", {0, 60}, false));
//     }
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void AddRemoteFields(RemoteFieldList& fields);
};

} // namespace Modules::Core::Scripts::RemoteConfigs
