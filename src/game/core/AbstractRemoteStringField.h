#pragma once

#include "game/core/RemoteValueField.h"

namespace Modules::Core::Scripts::RemoteConfigs {

// Any text but the empty one, without the double quotes around it; a whole JSON
// string reads as the string it holds, so the JSON text of a value reads back as it.
class AbstractRemoteStringField : public RemoteValueField<std::string> {
public:
    using RemoteValueField::RemoteValueField;

    std::string Expected() const override { return "a text"; }

protected:
    std::optional<std::string> Parse(const std::string& text) const override;
    std::string Json(const std::string& value) const override;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
