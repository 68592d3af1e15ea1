/*
 * Keeps name and value pairs in a vector searched from the front, so the order of adding survives
 * and each name occurs once.
 */
#include "game/analytics/core/AnalyticsParameters.h"

#include <algorithm>

namespace Quorvane::Core::Platform::Analytics {

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Entry> entries)
{
    // For a repeated name the last value wins but the first position stays: a=1, b=2, a=3 gives
    // a=3, b=2.
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

bool AnalyticsParameters::Add(std::string name, AnalyticsValue value)
{
    if (Find(name))
        return false;
    _entries.emplace_back(std::move(name), std::move(value));
    return true;
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value)
{
    const auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
    if (found != _entries.end())
        found->second = std::move(value);
    else
        _entries.emplace_back(std::move(name), std::move(value));
}

const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const
{
    const auto found = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == name; });
    // The pointer leads into the vector, so a later Add or Set may invalidate it.
    return found == _entries.end() ? nullptr : &found->second;
}

} // namespace Quorvane::Core::Platform::Analytics
