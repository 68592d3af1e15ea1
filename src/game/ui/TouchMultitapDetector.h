#pragma once

#include "engine/ComponentOf.h"
#include "engine/Event.h"

// Three presses of the pointer, each within `_timeBetweenTaps` of the last,
// anywhere on the screen.
class TouchMultitapDetector : public Engine::ComponentOf<TouchMultitapDetector> {
public:
    static constexpr int kTaps = 3;

    Engine::Event<> onTrippleTap;

    float timeBetweenTaps() const { return _timeBetweenTaps; }
    void SetTimeBetweenTaps(float seconds) { _timeBetweenTaps = seconds; }

    void Update() override;

private:
    float _timeBetweenTaps = 0.3f;
    int _tapsNumber = 0;
    float _time = 0.0f;
};
