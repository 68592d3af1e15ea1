/*
 * Turns calls into JSON lines in a log file through a shared writer. The collection flag gates
 * user properties and events at the moment of the call, so nothing held back is written later.
 * Without a writer, only the flag changes.
 */
#include "platform/DesktopFirebaseAnalytics.h"

#include "platform/JsonLinesWriter.h"

namespace Platform {

std::shared_ptr<IFirebaseAnalytics> IFirebaseAnalytics::ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
{
    return std::make_shared<DesktopFirebaseAnalytics>(std::move(writer), std::move(logFile));
}

DesktopFirebaseAnalytics::DesktopFirebaseAnalytics(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
    : _writer(std::move(writer)), _logFile(std::move(logFile))
{
}

void DesktopFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    _collectionEnabled = enabled;
    // The switch itself is logged either way, so the log shows where a gap starts and ends.
    if (_writer)
        _writer->Append(_logFile, {{"analyticsCollectionEnabled", enabled}});
}

void DesktopFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    if (_writer && _collectionEnabled)
        _writer->Append(_logFile, {{"userProperty", {{name, value}}}});
}

void DesktopFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    if (!_writer || !_collectionEnabled)
        return;
    // An explicit object makes an event without parameters log {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const Parameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    _writer->Append(_logFile, {{"event", name}, {"parameters", std::move(values)}});
}

} // namespace Platform
