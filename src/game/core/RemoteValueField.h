#pragma once

#include "game/core/RemoteField.h"

#include <optional>
#include <string>

namespace Modules::Core::Scripts::RemoteConfigs {

// A marker whose values are of type T: each kind says how it reads a value and writes one.
template <class T>
class RemoteValueField : public RemoteField {
public:
    using Value = T;
    using RemoteField::RemoteField;

    bool TryParse(const std::string& stringValue, std::any& convertedValue) const final
    {
        std::optional<T> value = Parse(stringValue);
        if (!value)
            return false;
        convertedValue = std::move(*value);
        return true;
    }

    std::string JsonText(const std::any& value) const final { return Json(std::any_cast<const T&>(value)); }

protected:
    virtual std::optional<T> Parse(const std::string& text) const = 0;
    virtual std::string Json(const T& value) const = 0;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
