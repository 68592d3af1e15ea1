#include "game/ui/TouchMultitapDetector.h"

#include "engine/Runtime.h"

#include <algorithm>

void TouchMultitapDetector::Update()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (_tapsNumber > 0) {
        _time += runtime.time().deltaTime;
        if (_time > _timeBetweenTaps)
            _tapsNumber = 0;
    }
    if (runtime.input().pointerDown()) {
        ++_tapsNumber;
        _time = 0.0f;
    }
    if (_tapsNumber >= kTaps) {
        _tapsNumber = 0;
        onTrippleTap.Raise();
    }
    // A tap is input, which runs a frame; between taps it waits only for the window to close.
    if (_tapsNumber == 0)
        Sleep();
    else
        SleepFor(std::max(0.0f, _timeBetweenTaps - _time) + 0.001f);
}
