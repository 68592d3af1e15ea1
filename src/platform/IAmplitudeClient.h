#pragma once

#include "platform/DeviceClock.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// The analytics client pointed at the in-house collection endpoint. Events are
// kept on the device until the endpoint has accepted them; nothing it does
// blocks the calling (main) thread.
class IAmplitudeClient {
public:
    // How the desktop's client stores and sends; the mobile SDKs carry their own.
    struct ClientSettings {
        // The queue of unsent events (an SQLite file); empty: kept in memory only.
        std::filesystem::path queueFile;
        // Certificates to trust instead of the system's (a PEM file); empty: the system's.
        std::string caFile;
        // Sent to instead of the address the game initialises the client with (a developer's option).
        std::string endpointOverride;
        std::size_t batchSize = 50;
        // A queued event waits at most this long for a batch to fill.
        std::chrono::milliseconds flushInterval{10000};
        // After a failed upload the next waits this long, doubling up to retryMax.
        std::chrono::milliseconds retryMin{2000};
        std::chrono::milliseconds retryMax{300000};
        std::chrono::milliseconds requestTimeout{15000};
        // At the end of the run, the last uploads may take this long.
        std::chrono::milliseconds shutdownFlush{2000};
        // A return from the background after this long starts a new session.
        std::chrono::milliseconds sessionTimeout{300000};
        // Beyond either the oldest unsent events make room (logged): a count, and their size in bytes.
        std::size_t maxQueuedEvents = 100000;
        std::size_t maxQueuedBytes = 8000000;
        // The events' and sessions' times come from it (the game's thread reads it); null: the system's clock.
        const DeviceClock* deviceClock = nullptr;
    };

    // Option name -> on; the names are the client's own ("disableCity", ...).
    using TrackingOptions = std::map<std::string, bool>;

    virtual ~IAmplitudeClient() = default;

    // The client of the device the game runs on.
    static std::shared_ptr<IAmplitudeClient> ForThisDevice(ClientSettings settings);

    // The client's own progress lines on the console (its errors always are).
    virtual void SetLogging(bool enabled) = 0;
    // Which device facts go with the events from now on.
    virtual void SetTrackingOptions(const TrackingOptions& options) = 0;
    // Session start and end events of the client's own.
    virtual void TrackSessionEvents(bool enabled) = 0;
    // Starts the client: events go to `serverUrl` (an https:// address ending
    // in /events) with `apiKey`; an empty address keeps them on the device.
    virtual void Init(const std::string& serverUrl, const std::string& apiKey) = 0;
    virtual void LogEvent(const std::string& eventType, nlohmann::ordered_json properties) = 0;

    // Events logged and not yet accepted by the endpoint.
    virtual std::size_t QueuedEventCount() const = 0;

    // On a full disk the player's progress comes first: the client gives back the room its
    // unsent events take on the disk, keeping them in memory. False when it had none to give.
    virtual bool GiveUpDiskSpace() = 0;
};

} // namespace Platform
