#pragma once

#include "platform/IFacebookSdk.h"
#include "platform/NextFrame.h"

namespace Platform {

// No Facebook SDK runs on the desktop: it starts at once (answering in the
// next frame) and each app event it would send becomes one JSON line of its
// log, with whether the advertiser id would go with it.
class DesktopFacebookSdk final : public IFacebookSdk {
public:
    DesktopFacebookSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    bool IsInitialized() const override { return _state->initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& logEvent, float valueToSum, const nlohmann::ordered_json& parameters) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserIDCollectionEnabled(bool enabled) override;

private:
    struct State {
        bool initialized = false;
        bool advertiserIdCollection = true;
    };

    void Write(nlohmann::ordered_json line) const;

    std::shared_ptr<JsonLinesWriter> _writer;
    std::filesystem::path _logFile;
    std::shared_ptr<State> _state = std::make_shared<State>();
    NextFrame _later;
};

} // namespace Platform
