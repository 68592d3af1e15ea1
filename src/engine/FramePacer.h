#pragma once

#include <cstdint>

namespace Engine {

class Runtime;

// Runs a runtime's frames on demand for a front end (docs/engine.md): a frame
// when the runtime says one is due (Runtime::NextFrameDue), never sooner than
// the frame rate allows, and drawn only when the picture changed since the
// last frame drawn (SceneVersion::Picture) or the window lost it.
//
// It counts the frames drawn, the frames of the frame rate that were not
// drawn (skipped: slept through, or run without a change to show), and the
// frames whose logic ran.
class FramePacer {
public:
    struct Counts {
        long drawn = 0;
        long skipped = 0;
        long ran = 0;
        // Headless only: frames that changed the picture although nothing had
        // made them due, which a sleeping window would have shown late.
        long missed = 0;
    };

    explicit FramePacer(Runtime& runtime) : _runtime(runtime) {}

    // --- a front end that sleeps until the next frame is due (the window)
    // When the next frame may start, on the runtime's clock; kNeverDue: only
    // at the next event.
    double NextFrameTime() const;
    // Before the front end runs anything outside a frame (its events): the
    // time slept through since the last frame, less one frame, is caught up
    // (Runtime::CatchUp), so that code sees the time as it is and the next
    // frame does not hand its animations the whole sleep as one step.
    void CatchUp();
    // Runs the frame (caught up first); true when it must be drawn (then
    // Drawn() once it is).
    bool RunFrame(int framesPerSecond);
    void Drawn();
    // The window's picture is gone (exposed, resized): the next frame is drawn.
    void Invalidate() { _invalid = true; }

    // --- a front end that runs every frame on a clock it has moved (the
    // headless driver): runs it and counts what a sleeping window would have
    // done with it.
    void RunCounted();

    // The counts so far; a window's skipped frames include the time since its last frame.
    Counts counts() const;

private:
    bool PictureChanged() const;

    Runtime& _runtime;
    Counts _counts;
    double _slots = 0.0;     // frames of the frame rate so far, until the last frame
    double _lastFrame = 0.0; // clock reading of the last frame
    double _nextSlot = 0.0;  // the earliest the next frame may start
    int _rate = 0;           // frames per second in effect since the last frame
    bool _started = false;
    bool _asleep = false;    // after the last frame, nothing was due before the next slot
    bool _invalid = true;
    std::uint64_t _drawnPicture = 0;
};

} // namespace Engine
