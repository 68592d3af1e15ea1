#pragma once

#include "game/analytics/core/AnalyticsValue.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvane::Core::Platform::Analytics {

// An event's parameters by name, in the order they were added (the order the
// services receive them in).
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries);

    // False, leaving the map as it was, when the name is already there.
    bool Add(std::string name, AnalyticsValue value);
    // Adds the pair or replaces the value.
    void Set(std::string name, AnalyticsValue value);
    const AnalyticsValue* Find(std::string_view name) const;

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace Quorvane::Core::Platform::Analytics
