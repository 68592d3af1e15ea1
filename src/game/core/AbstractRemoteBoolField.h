#pragma once

#include "game/core/RemoteValueField.h"

namespace Modules::Core::Scripts::RemoteConfigs {

// "true" or "false" in any letter case, white space around allowed.
class AbstractRemoteBoolField : public RemoteValueField<bool> {
public:
    using RemoteValueField::RemoteValueField;

    std::string Expected() const override { return "true or false"; }

protected:
    std::optional<bool> Parse(const std::string& text) const override;
    std::string Json(const bool& value) const override { return value ? "true" : "false"; }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
