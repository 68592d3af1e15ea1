#pragma once

namespace Engine {

class Runtime;

// The application's state as the operating system reports it. Changes are
// passed on to every active component (OnApplicationFocus/Pause/Quit).
class Application {
public:
    explicit Application(Runtime& runtime) : _runtime(runtime) {}

    bool isFocused() const { return _focused; }
    bool isPaused() const { return _paused; }
    bool quitRequested() const { return _quitRequested; }
    // Frames per second the front end should aim for; -1 lets it choose.
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // --- front end side: repeated reports of the same state are ignored.
    void SetFocus(bool focused);
    void SetPause(bool paused);

    // Loses focus and pauses (each only if not so already), then tells every component
    // that the application quits and asks the front end to end the run.
    void Quit();

private:
    Runtime& _runtime;
    bool _focused = true;
    bool _paused = false;
    bool _quitRequested = false;
    int _targetFrameRate = -1;
};

} // namespace Engine
