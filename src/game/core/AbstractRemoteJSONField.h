#pragma once

#include "game/core/RemoteValueField.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Modules::Core::Scripts::RemoteConfigs {

// A JSON text read into an object of type T (with T's from_json). nlohmann casts a
// number into a member of any kind, which is undefined for a floating value beyond an
// integer member's range: a T with numbers checks them in its from_json and throws.
template <class T>
class AbstractRemoteJSONField : public RemoteValueField<T> {
public:
    using RemoteValueField<T>::RemoteValueField;

protected:
    std::optional<T> Parse(const std::string& text) const override
    {
        if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
            return std::nullopt;
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    std::string Json(const T& value) const override { return nlohmann::json(value).dump(); }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
