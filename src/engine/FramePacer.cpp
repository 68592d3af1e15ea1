#include "engine/FramePacer.h"

#include "engine/Runtime.h"
#include "engine/SceneVersion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

bool FramePacer::PictureChanged() const { return _invalid || SceneVersion::Picture() != _drawnPicture; }

// Changes the front end did not draw (a minimised window) wait for the frame
// that shows the window again; the runtime itself asks for frames that follow
// a change.
double FramePacer::NextFrameTime() const
{
    if (!_started || _invalid)
        return std::max(_nextSlot, _runtime.clock().Now());
    return std::max(_nextSlot, _runtime.NextFrameDue());
}

void FramePacer::CatchUp()
{
    if (!_started || !_asleep)
        return;
    // One frame's worth of the gap is left for the next frame's delta.
    const double idle = _runtime.clock().Now() - _lastFrame - 1.0 / _rate;
    if (idle <= 0.0)
        return;
    _runtime.CatchUp(idle);
    _slots += idle * _rate;
    _lastFrame += idle;
}

bool FramePacer::RunFrame(int framesPerSecond)
{
    const int rate = std::max(1, framesPerSecond);
    const double interval = 1.0 / rate;
    CatchUp();
    const double now = _runtime.clock().Now();
    _slots += _started ? (now - _lastFrame) * _rate : 1.0;
    _runtime.Tick();
    ++_counts.ran;
    // On the frame-rate grid while frames keep coming on time; after a sleep or a stall, a new grid.
    _nextSlot = _started && now < _nextSlot + interval ? _nextSlot + interval : now + interval;
    _lastFrame = now;
    _rate = rate;
    _started = true;
    _asleep = _runtime.NextFrameDue() > _nextSlot;
    return PictureChanged();
}

void FramePacer::Drawn()
{
    ++_counts.drawn;
    _drawnPicture = SceneVersion::Picture();
    _invalid = false;
}

void FramePacer::RunCounted()
{
    const bool due = !_started || _runtime.NextFrameDue() <= _runtime.clock().Now();
    _runtime.Tick();
    _started = true;
    _slots += 1.0;
    if (due)
        ++_counts.ran;
    if (PictureChanged()) {
        Drawn();
        if (!due)
            ++_counts.missed;
    }
}

FramePacer::Counts FramePacer::counts() const
{
    Counts counts = _counts;
    double slots = _slots;
    if (_started && _rate > 0)
        slots += (_runtime.clock().Now() - _lastFrame) * _rate;
    counts.skipped = std::max(0L, std::lround(slots) - counts.drawn);
    return counts;
}

} // namespace Engine
