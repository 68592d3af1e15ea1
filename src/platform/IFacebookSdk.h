#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class JsonLinesWriter;

// The social SDK's app events. Its callbacks arrive on the main thread.
class IFacebookSdk {
public:
    virtual ~IFacebookSdk() = default;

    // The desktop's: what would be sent, one JSON line each, in `logFile`.
    static std::shared_ptr<IFacebookSdk> ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    virtual bool IsInitialized() const = 0;
    // `onInitComplete` once the start has ended (IsInitialized tells how);
    // `onHideUnity` whenever the SDK covers or uncovers the game.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& logEvent, float valueToSum, const nlohmann::ordered_json& parameters) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
};

} // namespace Platform
