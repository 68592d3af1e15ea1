/*
 * Splits the SDK's start in two so that a test controls when it finishes. Init counts the call and
 * stores the completion callback; Answer later sets the state that IsInitialized reports and runs
 * that callback. Events, activations and switches are recorded at once, whatever the state of the
 * start.
 */
#pragma once

#include "platform/IFacebookSdk.h"

#include <string>
#include <utility>
#include <vector>

// Records what the social manager and back-end ask of the SDK; the test ends
// its start with Answer.
class FakeFacebookSdk final : public Platform::IFacebookSdk {
public:
    struct AppEvent {
        std::string name;
        float valueToSum;
        nlohmann::ordered_json parameters;
    };

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)>) override
    {
        ++initCalls;
        // A repeated Init replaces the stored callback, so Answer runs just the latest one.
        _onInit = std::move(onInitComplete);
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string& name, float valueToSum, const nlohmann::ordered_json& parameters) override
    {
        events.push_back({name, valueToSum, parameters});
    }
    void SetAutoLogAppEventsEnabled(bool enabled) override { autoLog.push_back(enabled); }
    void SetAdvertiserIDCollectionEnabled(bool enabled) override { advertiserId.push_back(enabled); }

    // The SDK's start ends, up or not.
    void Answer(bool success)
    {
        // Set before the callback runs: it gets no argument, so IsInitialized is how it learns the
        // outcome. The callback is kept, and a second Answer runs it again.
        initialized = success;
        if (_onInit)
            _onInit();
    }

    bool initialized = false;
    int initCalls = 0;
    int activations = 0;
    std::vector<AppEvent> events;
    std::vector<bool> autoLog;
    std::vector<bool> advertiserId;

private:
    std::function<void()> _onInit;
};
