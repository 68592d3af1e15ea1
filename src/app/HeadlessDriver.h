#pragma once

#include "app/ScriptArguments.h"

#include "engine/FramePacer.h"
#include "engine/KeyCode.h"
#include "engine/Runtime.h"
#include "engine/Vector2.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Runs the game without a window from a script, one command a line (see the
// README). Time is simulated: it moves only through the script, in frames of
// 1/60 s, so every run of a script gives the same result. Work the game hands to
// other threads (an HTTP exchange) takes no simulated time: before each line and
// each frame the driver waits for it to end, a few real seconds at most (with a
// real clock, as the page's driver runs, nothing waits). `dump` prints the
// state as one JSON line on the output stream. Every frame runs, and the
// driver counts what the window, which runs and draws frames only on demand,
// would have done with each (`frames` in the dump).
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The longest `wait`: a day of simulated time.
    static constexpr double kMaxWaitSeconds = 86400.0;
    // How long, in real time, a frame waits for work on other threads before it goes on without it.
    static constexpr std::chrono::seconds kWorkWait{10};

    // A command reads its arguments; it returns false when they are unusable or it
    // cannot do what they ask, with the reason in `arguments`.
    using Command = std::function<bool(ScriptArguments& arguments)>;
    // Ordered, so a member keeps the order its record gives its fields.
    using DumpMember = std::function<nlohmann::ordered_json()>;

    HeadlessDriver(Engine::Runtime& runtime, std::ostream& out);

    // Later parts of the game add their own commands and dump members. `usage` is
    // how the command is written ("wait SECONDS"), shown when its arguments do not fit.
    void AddCommand(std::string name, std::string usage, Command command);
    void AddDumpMember(std::string name, DumpMember member);

    // Runs every line until the end, `quit` or a quit signal, then ends the run as `quit`
    // does; returns the number of lines that failed.
    int Run(std::istream& script);
    // One line; false when it failed, with the reason in failure().
    bool Execute(std::string_view line);
    const std::string& failure() const { return _failure; }
    bool quit() const { return _quit; }
    // Lowers the longest `wait`, for runs that must not simulate a day per line (fuzzing).
    void LimitWaits(double seconds) { _maxWaitSeconds = std::min(seconds, kMaxWaitSeconds); }
    // Lowers how long a frame waits for work on other threads.
    void LimitWorkWait(std::chrono::milliseconds wait) { _workWait = std::min<std::chrono::milliseconds>(wait, kWorkWait); }

    nlohmann::ordered_json Dump() const;
    // Notes something the game did; `dump` shows the most recent ones under "events".
    void RecordEvent(nlohmann::json event);
    void Frame();
    void Wait(double seconds);
    // What the window would have done with the frames so far.
    Engine::FramePacer::Counts frameCounts() const { return _pacer.counts(); }
    // Screen position (pixels from the top left) to world space.
    Engine::Vector2 ScreenToWorld(float x, float y) const;
    Engine::Vector2 WorldToScreen(Engine::Vector2 world) const;

private:
    void AddBuiltInCommands();
    // Waits for the work on other threads to end, and says what did not in time.
    void SettleWork();
    void Pointer(Engine::PointerEvent::Type type, Engine::Vector2 world);
    bool Tap(Engine::Vector2 world);
    Engine::SceneObject* FindElement(std::string_view nameOrPath) const;
    bool AddElement(ScriptArguments& arguments);
    // X and Y in screen pixels, on the screen.
    std::optional<Engine::Vector2> ScreenPoint(ScriptArguments& arguments) const;
    bool PressKey(Engine::KeyCode key);

    Engine::Runtime& _runtime;
    Engine::FramePacer _pacer;
    std::ostream& _out;
    struct Entry {
        std::string usage;
        Command command;
    };
    std::map<std::string, Entry, std::less<>> _commands;
    std::string _failure;
    std::map<std::string, DumpMember> _dumpMembers;
    std::deque<nlohmann::json> _events;
    bool _quit = false;
    double _maxWaitSeconds = kMaxWaitSeconds;
    int _lineNumber = 0;
    std::chrono::milliseconds _workWait = kWorkWait;
};
