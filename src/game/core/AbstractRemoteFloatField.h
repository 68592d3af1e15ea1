#pragma once

#include "game/core/AbstractRemoteNumberField.h"

namespace Modules::Core::Scripts::RemoteConfigs {

// A float within its range in any number style, read the same on every device (InvariantText::ConvertToFloat).
class AbstractRemoteFloatField : public AbstractRemoteNumberField<float> {
public:
    using AbstractRemoteNumberField::AbstractRemoteNumberField;

    std::string Expected() const override { return "a number " + Bounds(); }

protected:
    std::optional<float> ParseNumber(const std::string& text) const override;
    // The shortest text that reads back as the same float.
    std::string Json(const float& value) const override;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
