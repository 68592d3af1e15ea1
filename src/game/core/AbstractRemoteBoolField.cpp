/*
 * Turns remote text into a bool by leaving the whole parse to InvariantText::ToBoolean.
 */
#include "game/core/AbstractRemoteBoolField.h"

#include "game/core/InvariantText.h"

namespace Modules::Core::Scripts::RemoteConfigs {

std::optional<bool> AbstractRemoteBoolField::Parse(const std::string& text) const { return InvariantText::ToBoolean(text); }

} // namespace Modules::Core::Scripts::RemoteConfigs
