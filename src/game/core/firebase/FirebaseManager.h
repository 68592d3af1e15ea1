#pragma once

#include "engine/di/IInjectable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/core/RemoteConfig.h"
#include "game/core/RootSingletonManager.h"
#include "game/core/firebase/FirebaseConfig.h"
#include "platform/IFirebaseServices.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Modules::Core::Scripts::RemoteConfigs {
class IRemoteConfigsMapper;
}

namespace Quorvane::Core::Platform::Interfaces {
class IAnalytics;
}

// Brings the Firebase services up when it starts and shows their progress as
// flags; holds the remote values and the last good text of each key since
// launch. Everything here happens on the main thread.
class FirebaseManager final : public Quorvane::Core::Utils::RootSingletonManager<FirebaseManager>, public Engine::IInjectable {
public:
    using ConfigIssue = std::map<std::string, std::string>;
    using RemoteConfig = Modules::Core::Scripts::RemoteConfigs::RemoteConfig;

    // One marked field of a loaded record: its remote key, and its value as
    // authored and as it is now (JSON texts).
    struct RemoteFieldState {
        std::string record;
        std::string field;
        std::string key;
        std::string authored;
        std::string current;
    };

    FirebaseManager() = default;
    // A copy from the template starts fresh.
    FirebaseManager(const FirebaseManager& other) : RootSingletonManager<FirebaseManager>(other), Engine::IInjectable(other) {}

    // The config, the mapper, the services, the analytics and every remote-configurable record bound in the container.
    void Inject(Engine::DiContainer& container) override;
    void Start() override;

    // The activated remote value of `key` as text; empty when there is none.
    std::string GetConfig(const std::string& key) const;
    // The last good text of `key` since launch; empty when none.
    std::string GetDefaultConfig(const std::string& key) const;
    void SetDefaultValue(const std::string& key, const std::string& value);
    // With remote configuration on: the remote values into every record, then EventOnConfigUpdated.
    void UpdateConfigs(bool isTimeOut);
    void HandleRemoteConfigIssue(const std::string& parameterName, const std::string& receivedValue, const std::string& appliedValue);
    // The player's test group, once the services are up.
    std::string GroupID() const;
    bool IsRemoteConfigEnable() const;

    std::vector<RemoteFieldState> RemoteFieldStates() const;

    // After each mapping pass; true when the values may be stale (the fetch failed or timed out).
    Engine::Rx::Subject<bool> EventOnConfigUpdated;
    // For each value that did not parse and was replaced by the last good one.
    Engine::Rx::Subject<ConfigIssue> EventOnConfigIssue;

    CustomPlugins::AdsAndAnalytics::Firebase::Scripts::FirebaseConfig* Config = nullptr;
    const Platform::IFirebaseServices::App* FirebaseApp = nullptr;
    Engine::Rx::ReactiveProperty<bool> IsReady{false};
    Engine::Rx::ReactiveProperty<bool> IsFetched{false};
    Engine::Rx::ReactiveProperty<bool> IsFetchTried{false};
    Engine::Rx::ReactiveProperty<bool> IsDeviceTokenReceived{false};
    Engine::Rx::ReactiveProperty<bool> IsAnalyticsIdReceived{false};

private:
    void OnDependencies(Platform::DependencyStatus status);
    void OnInstallationToken(const Platform::TaskAnswer<std::string>& answer);
    void OnFetched(Platform::TaskStatus status);
    // The player's test group to analytics, when the fetched values name one.
    void ReportSegment();
    void OnDeviceToken(const Platform::TaskAnswer<std::string>& answer);
    void OnAnalyticsInstanceId(const Platform::TaskAnswer<std::string>& answer);
    // `step` for a service answer, dropped when the manager is gone by then.
    template <class Answer>
    auto WhileAlive(void (FirebaseManager::*step)(Answer));
    // Every record's marked fields, with their keys as the mapper reads them.
    template <class Visit>
    void ForEachRemoteField(Visit visit) const;

    Modules::Core::Scripts::RemoteConfigs::IRemoteConfigsMapper* m_configsMapper = nullptr;
    Quorvane::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    Platform::IFirebaseServices* m_services = nullptr;
    std::vector<RemoteConfig*> m_remoteConfigs;
    std::map<std::string, std::string> m_defaultConfigs;
    std::map<std::string, std::string> _authored; // key -> authored JSON text
    std::shared_ptr<char> _alive = std::make_shared<char>();
};
