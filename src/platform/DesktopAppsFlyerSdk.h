#pragma once

#include "platform/IAppsFlyerSdk.h"
#include "platform/NextFrame.h"

namespace Platform {

// No AppsFlyer SDK runs on the desktop: each event and ad revenue it would
// send becomes one JSON line of its log. The attribution id is made once per
// installation and kept in the preferences. A desktop install has no
// advertising click behind it, so the conversion data, answered in the frame
// after the start, says it is organic.
class DesktopAppsFlyerSdk final : public IAppsFlyerSdk {
public:
    static constexpr const char* kAppsFlyerIdKey = "appsflyer_device_id";

    DesktopAppsFlyerSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    void SetIsDebug(bool debug) override;
    void InitSDK(const std::string& devKey, const std::string& appId, ConversionListener listener) override;
    void StartSDK() override;
    std::string GetAppsFlyerId() override;
    void SendEvent(const std::string& eventName, const TextMap& eventValues) override;
    void AnonymizeUser(bool anonymize) override;
    void LogAdRevenue(const AdRevenueData& data, const TextMap& additionalParameters) override;
    void AFLog(const std::string& methodName, const std::string& text) override;
    nlohmann::json CallbackStringToDictionary(const std::string& text) const override;

private:
    void Write(nlohmann::ordered_json line) const;

    std::shared_ptr<JsonLinesWriter> _writer;
    std::filesystem::path _logFile;
    bool _debug = false;
    bool _anonymized = false;
    std::string _appId;
    ConversionListener _listener;
    // Whether this run made the attribution id: the first launch of the installation.
    bool _firstLaunch = false;
    NextFrame _later;
};

} // namespace Platform
