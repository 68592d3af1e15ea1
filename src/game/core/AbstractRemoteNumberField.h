#pragma once

#include "game/core/RemoteRange.h"
#include "game/core/RemoteValueField.h"

#include <string>
#include <utility>

namespace Modules::Core::Scripts::RemoteConfigs {

// A number of type T within its range; each kind says how the text reads as a number.
template <class T>
class AbstractRemoteNumberField : public RemoteValueField<T> {
public:
    AbstractRemoteNumberField(std::string name, RemoteRange<T> range, bool applySuffix)
        : RemoteValueField<T>(std::move(name), applySuffix), _range(range)
    {
    }

    const RemoteRange<T>& range() const { return _range; }

protected:
    std::optional<T> Parse(const std::string& text) const final
    {
        const std::optional<T> number = ParseNumber(text);
        return number && _range.Contains(*number) ? number : std::nullopt;
    }

    virtual std::optional<T> ParseNumber(const std::string& text) const = 0;

    // "from MIN to MAX", the ends as the kind writes them.
    std::string Bounds() const { return "from " + this->Json(_range.min) + " to " + this->Json(_range.max); }

private:
    RemoteRange<T> _range;
};

} // namespace Modules::Core::Scripts::RemoteConfigs
