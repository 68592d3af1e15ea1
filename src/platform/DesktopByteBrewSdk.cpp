/*
 * Appends the initialization and each custom event as JSON lines to one log file through a shared
 * writer; without a writer both calls do nothing.
 */
#include "platform/DesktopByteBrewSdk.h"

#include "platform/JsonLinesWriter.h"

namespace Platform {

std::shared_ptr<IByteBrewSdk> IByteBrewSdk::ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
{
    return std::make_shared<DesktopByteBrewSdk>(std::move(writer), std::move(logFile));
}

DesktopByteBrewSdk::DesktopByteBrewSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
    : _writer(std::move(writer)), _logFile(std::move(logFile))
{
}

void DesktopByteBrewSdk::InitializeByteBrew()
{
    // The inner pair becomes a key and its value, giving {"initialized":true}.
    if (_writer)
        _writer->Append(_logFile, {{"initialized", true}});
}

void DesktopByteBrewSdk::NewCustomEvent(const std::string& eventName, const TextMap& parameters)
{
    // Leaving here also spares the conversion of the parameters.
    if (!_writer)
        return;
    _writer->Append(_logFile, {{"event", eventName}, {"parameters", ToJsonObject(parameters)}});
}

} // namespace Platform
