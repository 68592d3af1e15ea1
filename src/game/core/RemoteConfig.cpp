/*
 * Supplies the empty default for records without remotely configurable fields.
 */
#include "game/core/RemoteConfig.h"

namespace Modules::Core::Scripts::RemoteConfigs {

void RemoteConfig::AddRemoteFields(RemoteFieldList&) {}

} // namespace Modules::Core::Scripts::RemoteConfigs
