/*
 * Writes app events and setting changes as JSON lines, and reports initialization from a posted
 * call instead of inside Init, which writes no line itself. The flags are kept in _state, shared
 * between the posted call and the other methods.
 */
#include "platform/DesktopFacebookSdk.h"

#include "platform/JsonLinesWriter.h"

namespace Platform {

std::shared_ptr<IFacebookSdk> IFacebookSdk::ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
{
    return std::make_shared<DesktopFacebookSdk>(std::move(writer), std::move(logFile));
}

DesktopFacebookSdk::DesktopFacebookSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
    : _writer(std::move(writer)), _logFile(std::move(logFile))
{
}

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)>)
{
    // Nothing on the desktop ever covers the game, so the visibility callback is never called.
    _later.Post([state = _state.get(), onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so code run from it already finds the flag true.
        state->initialized = true;
        if (onInitComplete)
            onInitComplete();
    });
}

void DesktopFacebookSdk::ActivateApp() { Write({{"activateApp", true}}); }

void DesktopFacebookSdk::LogAppEvent(const std::string& logEvent, float valueToSum, const nlohmann::ordered_json& parameters)
{
    // The advertiser flag is read at this moment, so events logged before a change keep the old
    // value.
    Write({{"event", logEvent}, {"valueToSum", valueToSum}, {"parameters", parameters}, {"advertiserId", _state->advertiserIdCollection}});
}

// Only recorded: LogAppEvent does not consult it and writes its line either way.
void DesktopFacebookSdk::SetAutoLogAppEventsEnabled(bool enabled) { Write({{"autoLogAppEvents", enabled}}); }

void DesktopFacebookSdk::SetAdvertiserIDCollectionEnabled(bool enabled)
{
    _state->advertiserIdCollection = enabled;
    Write({{"advertiserIdCollection", enabled}});
}

void DesktopFacebookSdk::Write(nlohmann::ordered_json line) const
{
    // Without a writer the line is lost, but a flag already changed in _state keeps its new value.
    if (_writer)
        _writer->Append(_logFile, std::move(line));
}

} // namespace Platform
