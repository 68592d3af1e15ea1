/*
 * Stores requests to the SDK in public fields and leaves the reply to the test. InitSDK keeps the
 * key, the id and the conversion listener without calling it, so the test picks the moment and
 * content of the answer. Events, revenue, logs and anonymize switches are appended in call order.
 */
#pragma once

#include "platform/IAppsFlyerSdk.h"

#include <string>
#include <utility>
#include <vector>

// Records what the attribution manager and back-end ask of the SDK; the test
// answers the conversion request through `listener`.
class FakeAppsFlyerSdk final : public Platform::IAppsFlyerSdk {
public:
    void SetIsDebug(bool enabled) override { debug = enabled; }
    void InitSDK(const std::string& key, const std::string& id, ConversionListener conversion) override
    {
        devKey = key;
        appId = id;
        // A second InitSDK overwrites the key, the id and this listener, so just the latest one
        // can be answered.
        listener = std::move(conversion);
    }
    void StartSDK() override { started = true; }
    std::string GetAppsFlyerId() override { return appsFlyerId; }
    void SendEvent(const std::string& eventName, const Platform::TextMap& eventValues) override { events.emplace_back(eventName, eventValues); }
    void AnonymizeUser(bool anonymize) override { anonymized.push_back(anonymize); }
    void LogAdRevenue(const AdRevenueData& data, const Platform::TextMap& additional) override { revenues.emplace_back(data, additional); }
    void AFLog(const std::string& methodName, const std::string& text) override { logs.emplace_back(methodName, text); }
    nlohmann::json CallbackStringToDictionary(const std::string& text) const override
    {
        // With exceptions turned off, malformed text gives a discarded value instead of a throw.
        // That is not an object, so it ends as {} like valid non-objects do: [1] gives {}, while
        // {"a":1} comes back unchanged.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }

    std::string appsFlyerId = "1700000000000-1234567890123456789";
    bool debug = false;
    bool started = false;
    std::string devKey;
    std::string appId;
    ConversionListener listener;
    std::vector<std::pair<std::string, Platform::TextMap>> events;
    std::vector<bool> anonymized;
    std::vector<std::pair<AdRevenueData, Platform::TextMap>> revenues;
    std::vector<std::pair<std::string, std::string>> logs;
};
