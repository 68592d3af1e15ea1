/*
 * Stands in for the attribution SDK by turning its calls into JSON lines, passed through Write to
 * a shared writer. InitSDK stores the app id and listener that StartSDK uses, so it belongs first.
 * StartSDK fetches or makes the attribution id, logs the start and posts the conversion answer for
 * later. Debug and anonymity are plain flags that later lines carry.
 */
#include "platform/DesktopAppsFlyerSdk.h"

#include "engine/JsonReader.h"
#include "engine/Logger.h"
#include "engine/PlayerPrefs.h"
#include "platform/Crypto.h"
#include "platform/JsonLinesWriter.h"

#include <chrono>

namespace Platform {

std::shared_ptr<IAppsFlyerSdk> IAppsFlyerSdk::ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
{
    return std::make_shared<DesktopAppsFlyerSdk>(std::move(writer), std::move(logFile));
}

DesktopAppsFlyerSdk::DesktopAppsFlyerSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile)
    : _writer(std::move(writer)), _logFile(std::move(logFile))
{
}

void DesktopAppsFlyerSdk::SetIsDebug(bool debug) { _debug = debug; }

void DesktopAppsFlyerSdk::InitSDK(const std::string&, const std::string& appId, ConversionListener listener)
{
    // The developer key goes nowhere on the desktop, and is not written down either.
    _appId = appId;
    _listener = std::move(listener);
}

void DesktopAppsFlyerSdk::StartSDK()
{
    // Fetched before the conversion data is built, because making the id is what sets
    // _firstLaunch.
    const std::string id = GetAppsFlyerId();
    Write({{"start", {{"appId", _appId}, {"appsflyerId", id}, {"debug", _debug}}}});
    // On a first launch this is {"af_status":"Organic","is_first_launch":true}, passed to the
    // listener as text.
    const std::string conversion = nlohmann::json{{"af_status", "Organic"}, {"is_first_launch", _firstLaunch}}.dump();
    _later.Post([this, conversion] {
        if (_listener.onConversionDataSuccess)
            _listener.onConversionDataSuccess(conversion);
    });
}

// Returns the stored id or makes and saves one. Without random bytes it returns an empty string
// and stores nothing, so the next call tries again.
std::string DesktopAppsFlyerSdk::GetAppsFlyerId()
{
    std::string id = Engine::PlayerPrefs::GetString(kAppsFlyerIdKey);
    if (!id.empty())
        return id;
    // The SDK's form: the install time in milliseconds, a dash, nineteen digits.
    const auto random = Crypto::RandomBytes(19);
    if (!random) {
        Engine::Logger::Error("[AppsFlyer] No random source for an attribution id");
        return {};
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    id = std::to_string(now.count()) + "-";
    // Each random byte gives one digit: 237 % 10 adds '7'.
    for (const std::uint8_t byte : *random)
        id += static_cast<char>('0' + byte % 10);
    Engine::PlayerPrefs::SetString(kAppsFlyerIdKey, id);
    Engine::PlayerPrefs::Save();
    // Stays set for the rest of the run, so a start after an earlier call of this method still
    // reports a first launch.
    _firstLaunch = true;
    return id;
}

void DesktopAppsFlyerSdk::SendEvent(const std::string& eventName, const TextMap& eventValues)
{
    Write({{"event", eventName}, {"parameters", ToJsonObject(eventValues)}, {"anonymized", _anonymized}});
}

void DesktopAppsFlyerSdk::AnonymizeUser(bool anonymize)
{
    // Set before the line is written; events sent from here on carry the new value.
    _anonymized = anonymize;
    Write({{"anonymizeUser", anonymize}});
}

void DesktopAppsFlyerSdk::LogAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters)
{
    Write({{"adRevenue",
            {{"monetizationNetwork", data.monetizationNetwork},
             {"mediationNetwork", data.mediationNetwork},
             {"currency", data.currencyIso4217Code},
             {"revenue", data.eventRevenue}}},
           {"parameters", ToJsonObject(additionalParameters)}});
}

void DesktopAppsFlyerSdk::AFLog(const std::string& methodName, const std::string& text)
{
    if (_debug)
        Engine::Logger::Info("AppsFlyer: " + methodName + ": " + text);
}

nlohmann::json DesktopAppsFlyerSdk::CallbackStringToDictionary(const std::string& text) const
{
    std::string error;
    auto parsed = Engine::JsonReader::Read(text, error);
    // Text that does not parse, or parses to something other than an object, such as [1,2], gives
    // an empty object, so callers can look up keys without checking the type.
    return parsed && parsed->is_object() ? std::move(*parsed) : nlohmann::json::object();
}

void DesktopAppsFlyerSdk::Write(nlohmann::ordered_json line) const
{
    // Without a writer each line is silently dropped, while ids and conversion answers work as
    // usual.
    if (_writer)
        _writer->Append(_logFile, std::move(line));
}

} // namespace Platform
