#pragma once

#include "game/core/RemoteField.h"

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>

namespace Modules::Core::Scripts::RemoteConfigs {

// One marked field of a record: the field's name, its marker, and the member
// the marker's values are written into. The member must outlive it.
class RemoteFieldBinding {
public:
    template <class Marker>
    RemoteFieldBinding(std::string fieldName, typename Marker::Value& member, Marker marker)
        : _fieldName(std::move(fieldName)),
          _marker(std::make_unique<Marker>(std::move(marker))),
          _write([&member](const std::any& value) { member = std::any_cast<const typename Marker::Value&>(value); }),
          _read([&member] { return std::any(member); })
    {
    }

    const std::string& fieldName() const { return _fieldName; }
    RemoteField& marker() const { return *_marker; }
    // `value` comes from the marker's TryParse.
    void Write(const std::any& value) const { _write(value); }
    // The member's value as JSON text.
    std::string JsonText() const { return _marker->JsonText(_read()); }

private:
    std::string _fieldName;
    std::unique_ptr<RemoteField> _marker;
    std::function<void(const std::any&)> _write;
    std::function<std::any()> _read;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
