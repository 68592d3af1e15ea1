/*
 * Keeps the arguments of the calls made on it in public fields for a test to read back, sending
 * nothing and taking no lock.
 */
#pragma once

#include "platform/IAmplitudeClient.h"

#include <string>
#include <utility>
#include <vector>

// Records what the in-house back-end asks of its client.
class FakeAmplitudeClient final : public Platform::IAmplitudeClient {
public:
    void SetLogging(bool enabled) override { logging = enabled; }
    void SetTrackingOptions(const TrackingOptions& options) override { tracking.push_back(options); }
    void TrackSessionEvents(bool enabled) override { sessionEvents = enabled; }
    void Init(const std::string& serverUrl, const std::string& apiKey) override { inits.emplace_back(serverUrl, apiKey); }
    void LogEvent(const std::string& eventType, nlohmann::ordered_json properties) override { events.emplace_back(eventType, std::move(properties)); }
    // No method here removes an event, so after three LogEvent calls this returns 3.
    std::size_t QueuedEventCount() const override { return events.size(); }
    bool GiveUpDiskSpace() override { return false; }

    // Both flags hold just the latest value passed, while the vectors below gain an entry per
    // call, in call order, repeats included.
    bool logging = false;
    bool sessionEvents = false;
    std::vector<TrackingOptions> tracking;
    std::vector<std::pair<std::string, std::string>> inits;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
};
