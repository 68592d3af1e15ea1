#pragma once

#include "engine/Logger.h"
#include "platform/DependencyStatus.h"
#include "platform/TaskAnswer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// The remote-configuration and identity services the game's Firebase module
// drives. Every answer arrives later, on the main thread.
class IFirebaseServices {
public:
    struct App {
        std::string name;
    };

    // Where a stand-in client finds its server; the real SDKs carry their own.
    struct ClientSettings {
        // The remote-configuration fetch address; empty: no service.
        std::string fetchAddress;
        std::string appId;
        std::string packageName;
        // Certificates to trust instead of the system's (a PEM file); empty: the system's.
        std::string caFile;
        std::chrono::milliseconds requestTimeout{30000};
    };

    template <class T>
    using Answer = std::function<void(const TaskAnswer<T>&)>;

    virtual ~IFirebaseServices() = default;

    // The services of the device the game runs on.
    static std::shared_ptr<IFirebaseServices> ForThisDevice(ClientSettings settings);

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> answer) = 0;
    // The default app; nullptr when it cannot be made.
    virtual const App* DefaultInstance() = 0;
    // The services' own log lines below `level` are left out.
    virtual void SetLogLevel(Engine::LogLevel level) = 0;
    virtual void SetCrashReportCollectionEnabled(bool enabled) = 0;
    // The messaging device token.
    virtual void RequestMessagingToken(Answer<std::string> answer) = 0;
    virtual void RequestAnalyticsInstanceId(Answer<std::string> answer) = 0;
    virtual void RequestInstallationAuthToken(bool forceRefresh, Answer<std::string> answer) = 0;
    // Fetches the remote values from the server, never from a cache; they
    // take effect once activated.
    virtual void FetchWithoutCache(std::function<void(TaskStatus)> answer) = 0;
    // Makes the last fetched values the ones GetValue reads; answers whether anything new was activated.
    virtual void Activate(Answer<bool> answer) = 0;
    // The activated value of `key` as text; empty when there is none.
    virtual std::string GetValue(const std::string& key) const = 0;
};

} // namespace Platform
