#pragma once

#include "engine/JsonReader.h"
#include "game/core/RemoteValueField.h"

#include <nlohmann/json.hpp>

namespace Modules::Core::Scripts::RemoteConfigs {

// A JSON text read into an object of type T (with T's from_json). nlohmann casts a
// number into a member of any kind, which is undefined for a floating value beyond an
// integer member's range: a T with numbers checks them in its from_json and throws.
template <class T>
class AbstractRemoteJSONField : public RemoteValueField<T> {
public:
    using RemoteValueField<T>::RemoteValueField;

    std::string Expected() const override { return "a JSON text of its record"; }

protected:
    std::optional<T> Parse(const std::string& text) const override
    {
        std::string error;
        const auto document = Engine::JsonReader::Read(text, error);
        if (!document)
            return std::nullopt;
        try {
            return document->get<T>();
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    std::string Json(const T& value) const override { return nlohmann::json(value).dump(); }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
