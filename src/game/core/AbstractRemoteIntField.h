#pragma once

#include "game/core/RemoteValueField.h"

#include <cstdint>

namespace Modules::Core::Scripts::RemoteConfigs {

// A 32-bit integer: decimal digits, an optional leading sign, white space around allowed.
class AbstractRemoteIntField : public RemoteValueField<std::int32_t> {
public:
    using RemoteValueField::RemoteValueField;

protected:
    std::optional<std::int32_t> Parse(const std::string& text) const override;
    std::string Json(const std::int32_t& value) const override { return std::to_string(value); }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
