/*
 * Both CustomEvent overloads reduce their call to one Sent record appended to the public `sent`
 * list, so the list holds events in call order. Names and Last read that list back without
 * changing it.
 */
#pragma once

#include "game/analytics/core/IAnalytics.h"

#include <string>
#include <vector>

// The analytics facade, keeping every event it is handed instead of sending it.
class RecordingAnalytics final : public Quorvane::Core::Platform::Interfaces::IAnalytics {
public:
    struct Sent {
        std::string name;
        AnalyticsParameters parameters;
        AnalyticsType type;
        bool defaults;
    };

    // Nothing in this class runs the stored fillers, so a recorded event holds just the parameters
    // its caller passed.
    std::vector<ParametersFillerFunction>& ParametersFiller() override { return _fillers; }
    void CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters, AnalyticsType analyticsType,
                     bool trackDefaultParams) override
    {
        // The parameters are copied, so the record outlives the caller's object; a null pointer is
        // recorded as an empty set.
        sent.push_back({eventName, parameters ? *parameters : AnalyticsParameters{}, analyticsType, trackDefaultParams});
    }
    void CustomEvent(AnalyticsEvent analyticsEvent, AnalyticsType analyticsType, bool trackDefaultParams) override
    {
        sent.push_back({analyticsEvent.Name(), analyticsEvent.Parameters(), analyticsType, trackDefaultParams});
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Sent& event : sent)
            names.push_back(event.name);
        return names;
    }
    // The last event of that name; a default one when there is none.
    Sent Last(const std::string& name) const
    {
        // Searching from the back makes the newest of several events with the same name win.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name)
                return *it;
        return {"", {}, AnalyticsType::Default, false};
    }

    std::vector<Sent> sent;

private:
    std::vector<ParametersFillerFunction> _fillers;
};
