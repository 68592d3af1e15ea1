/*
 * Appends collection switches, user properties and events to three separate lists, each in call
 * order. Setting the same property twice leaves two entries, the later one being current. The
 * order between the lists is not kept.
 */
#pragma once

#include "platform/IFirebaseAnalytics.h"

#include <string>
#include <utility>
#include <vector>

// Records what the Firebase back-end asks of its SDK.
class FakeFirebaseAnalytics final : public Platform::IFirebaseAnalytics {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection.push_back(enabled); }
    void SetUserProperty(const std::string& name, const std::string& value) override { userProperties.emplace_back(name, value); }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override { events.emplace_back(name, parameters); }

    std::vector<bool> collection;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::pair<std::string, std::vector<Parameter>>> events;
};
