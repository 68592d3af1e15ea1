/*
 * Reads the integer's text; the inherited Parse then refuses a number outside the field's range.
 */
#include "game/core/AbstractRemoteIntField.h"

#include "game/core/InvariantText.h"

namespace Modules::Core::Scripts::RemoteConfigs {

std::optional<std::int32_t> AbstractRemoteIntField::ParseNumber(const std::string& text) const { return InvariantText::ToInt32(text); }

} // namespace Modules::Core::Scripts::RemoteConfigs
