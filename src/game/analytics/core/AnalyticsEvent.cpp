/*
 * Adds parameters to an event under unique names and renders the event as one line of text.
 */
#include "game/analytics/core/AnalyticsEvent.h"

#include "engine/Logger.h"

namespace Quorvane::Core::Platform::Analytics {

AnalyticsEvent& AnalyticsEvent::AddParameter(std::string parameterName, AnalyticsValue value)
{
    if (!m_parameters.Add(parameterName, std::move(value)))
        Engine::Logger::Error("[Analytics] The event " + m_name + " already has a parameter " + parameterName + "; the second is left out");
    return *this;
}

std::string AnalyticsEvent::ToString() const
{
    std::string text = m_name + " (";
    for (const auto& [name, value] : m_parameters)
        text += "\"" + name + "\": \"" + value.ToString() + "\", ";
    // Drops the comma and space after the last pair; with no parameters there is nothing to drop,
    // and the result is the name followed by ().
    if (!m_parameters.empty())
        text.resize(text.size() - 2);
    return text + ")";
}

} // namespace Quorvane::Core::Platform::Analytics
