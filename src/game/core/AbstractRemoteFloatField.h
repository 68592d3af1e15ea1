#pragma once

#include "game/core/RemoteValueField.h"

namespace Modules::Core::Scripts::RemoteConfigs {

// A float in any number style, read the same on every device (InvariantText::ConvertToFloat).
class AbstractRemoteFloatField : public RemoteValueField<float> {
public:
    using RemoteValueField::RemoteValueField;

protected:
    std::optional<float> Parse(const std::string& text) const override;
    // The shortest text that reads back as the same float.
    std::string Json(const float& value) const override;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
