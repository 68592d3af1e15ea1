#pragma once

#include <limits>

namespace Modules::Core::Scripts::RemoteConfigs {

// The values a remote number may take: one outside them is refused as a value of the
// wrong kind is. Every number a record marks declares its own.
template <class T>
struct RemoteRange {
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();

    bool Contains(T value) const { return value >= min && value <= max; }
};

} // namespace Modules::Core::Scripts::RemoteConfigs
