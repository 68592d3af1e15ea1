#pragma once

#include "engine/ComponentOf.h"
#include "game/analytics/core/AnalyticsManager.h"

#include <string>
#include <utility>
#include <vector>

// An analytics back-end that is always ready and writes down what it sends:
// a stand-in for one service, taking the events addressed to `type`.
class RecordingBackend final : public Engine::ComponentOf<RecordingBackend, Quorvane::Core::Platform::Analytics::AnalyticsManager> {
public:
    using AnalyticsType = Quorvane::Core::Platform::Analytics::AnalyticsType;
    using AnalyticsParameters = Quorvane::Core::Platform::Analytics::AnalyticsParameters;

    explicit RecordingBackend(AnalyticsType type = AnalyticsType::Inhouse) : _type(type) {}

    AnalyticsType GetAnalyticsType() const override { return _type; }
    bool IsInitialized() const override { return true; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : sent)
            names.push_back(name);
        return names;
    }

    std::vector<std::pair<std::string, AnalyticsParameters>> sent;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override { sent.emplace_back(eventName, parameters); }

private:
    AnalyticsType _type;
};
