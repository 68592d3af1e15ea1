#include "game/ui/TouchMultitapDetector.h"

#include "engine/Runtime.h"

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
}
