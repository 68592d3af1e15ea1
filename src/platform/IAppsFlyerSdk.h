#pragma once

#include "platform/TextMap.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class JsonLinesWriter;

// The attribution SDK with its ad-revenue module. Its answers arrive on the main thread.
class IAppsFlyerSdk {
public:
    struct ConversionListener {
        std::function<void(const std::string& conversionData)> onConversionDataSuccess;
        std::function<void(const std::string& error)> onConversionDataFail;
    };

    struct AdRevenueData {
        std::string monetizationNetwork;
        std::string mediationNetwork;
        std::string currencyIso4217Code;
        double eventRevenue = 0;
    };

    virtual ~IAppsFlyerSdk() = default;

    // The desktop's: what would be sent, one JSON line each, in `logFile`.
    static std::shared_ptr<IAppsFlyerSdk> ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    virtual void SetIsDebug(bool debug) = 0;
    virtual void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener listener) = 0;
    virtual void StartSDK() = 0;
    // This installation's attribution id.
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SendEvent(const std::string& eventName, const TextMap& eventValues) = 0;
    virtual void AnonymizeUser(bool anonymize) = 0;
    virtual void LogAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters) = 0;
    // The SDK's own log line.
    virtual void AFLog(const std::string& methodName, const std::string& text) = 0;
    // The SDK's reading of a conversion-data text; an empty object when it is not one.
    virtual nlohmann::json CallbackStringToDictionary(const std::string& text) const = 0;
};

} // namespace Platform
