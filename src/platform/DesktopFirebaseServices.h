#pragma once

#include "engine/Subscription.h"
#include "platform/IFirebaseServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The desktop's stand-in: remote values fetched with the remote-configuration
// client fetch protocol (a JSON POST carrying this installation's id, answered
// by a JSON object of entries and a state) over HTTPS from the configured
// address, off the main thread. The activated values are kept in the
// preference store, so a launch whose fetch fails still has the last ones. The
// desktop has no messaging, analytics identity, installations server or crash
// reporter: those requests answer with a failure and the switch changes
// nothing. Without an address the whole service reports itself disabled.
class DesktopFirebaseServices final : public IFirebaseServices {
public:
    // Preference keys: the installation id, made on the first fetch, and the activated values.
    static constexpr const char* kInstallationIdKey = "firebase_installation_id";
    static constexpr const char* kActivatedValuesKey = "firebase_remote_config_activated";

    explicit DesktopFirebaseServices(ClientSettings settings);

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) override;
    const App* DefaultInstance() override;
    void SetLogLevel(Engine::LogLevel level) override;
    void SetCrashReportCollectionEnabled(bool enabled) override;
    void RequestMessagingToken(Answer<std::string> answer) override;
    void RequestAnalyticsInstanceId(Answer<std::string> answer) override;
    void RequestInstallationAuthToken(bool forceRefresh, Answer<std::string> answer) override;
    void FetchWithoutCache(std::function<void(TaskStatus)> answer) override;
    void Activate(Answer<bool> answer) override;
    std::string GetValue(const std::string& key) const override;

private:
    using Values = std::map<std::string, std::string>;

    // Shared with answers still on their way, which drop out once the service is gone.
    struct State {
        ClientSettings settings;
        App app{"[DEFAULT]"};
        Engine::LogLevel logLevel = Engine::LogLevel::Info;
        Values activated;
        std::unique_ptr<Values> fetched; // fetched and not yet activated
        std::vector<Engine::Subscription> later; // the steps waiting for their frame
    };

    DependencyStatus Status() const;
    // Runs `step` in a later frame, unless the service is gone by then.
    void Later(std::function<void(State&)> step) const;
    static void Note(const State& state, Engine::LogLevel level, const std::string& message);
    static std::string InstallationId();
    static void LoadActivated(State& state);
    // The entries of a fetch reply; null, with the reason, when it is not one.
    static std::unique_ptr<Values> ReadReply(const State& state, const std::string& body, std::string& error);

    std::shared_ptr<State> _state;
};

} // namespace Platform
