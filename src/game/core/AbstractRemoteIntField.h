#pragma once

#include "game/core/AbstractRemoteNumberField.h"

#include <cstdint>

namespace Modules::Core::Scripts::RemoteConfigs {

// A 32-bit integer within its range: decimal digits, an optional leading sign, white space around allowed.
class AbstractRemoteIntField : public AbstractRemoteNumberField<std::int32_t> {
public:
    using AbstractRemoteNumberField::AbstractRemoteNumberField;

    std::string Expected() const override { return "a whole number " + Bounds(); }

protected:
    std::optional<std::int32_t> ParseNumber(const std::string& text) const override;
    std::string Json(const std::int32_t& value) const override { return std::to_string(value); }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
