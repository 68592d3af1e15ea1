/*
 * Declares the remote field kind that holds a list of integers, read and written as one JSON text.
 */
#pragma once

#include "game/core/RemoteValueField.h"

#include <cstdint>
#include <vector>

namespace Modules::Core::Scripts::RemoteConfigs {

// A JSON array of 32-bit integers.
class AbstractRemoteIntListField : public RemoteValueField<std::vector<std::int32_t>> {
public:
    using RemoteValueField::RemoteValueField;

    std::string Expected() const override { return "a JSON list of 32-bit whole numbers"; }

protected:
    // Gives nullopt for the whole list when one element is a fraction or out of range.
    std::optional<std::vector<std::int32_t>> Parse(const std::string& text) const override;
    std::string Json(const std::vector<std::int32_t>& value) const override;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
