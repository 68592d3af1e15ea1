/*
 * Reads a script line by line and plays it into the game as input, application events and frames.
 * Run passes each line to Execute, which looks the command up in a table and lets it read its own
 * arguments; commands that act on the game queue their input and then run a Frame so that the game
 * sees it. Dump asks each registered member for its value at that moment. The order inside a frame
 * matters: pending work ends first, then the simulated clock moves, then the frame runs.
 */
#include "app/HeadlessDriver.h"

#include "app/FrameStats.h"
#include "app/QuitSignals.h"
#include "app/SceneDump.h"

#include "engine/KeyCode.h"
#include "engine/Logger.h"
#include "engine/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyFocus.h"

#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <vector>

using Engine::KeyCode;
using Engine::PointerEvent;
using Engine::Vector2;

// The driver keeps references to the runtime and the stream, so both must outlive it. The commands
// and members registered here capture `this`, so the driver must stay at one address and not be
// copied.
HeadlessDriver::HeadlessDriver(Engine::Runtime& runtime, std::ostream& out) : _runtime(runtime), _pacer(runtime), _out(out)
{
    AddBuiltInCommands();
    // Rounded to milliseconds, so one frame of 1/60 s reads 0.017 and not a long fraction.
    AddDumpMember("time", [this] { return std::round(_runtime.time().time * 1000.0) / 1000.0; });
    AddDumpMember("frame", [this] { return _runtime.time().frameCount; });
    AddDumpMember("scene", [this] { return _runtime.scenes().activeSceneName(); });
    // The tree and the layout are handed WorldToScreen, the reverse of the conversion `tapxy`
    // makes, so that places in the dump can be given in the script's own pixels.
    AddDumpMember("tree", [this] { return SceneDump::Tree(_runtime, [this](Vector2 p) { return WorldToScreen(p); }); });
    AddDumpMember("layout", [this] { return SceneDump::Layout(_runtime, [this](Vector2 p) { return WorldToScreen(p); }); });
    AddDumpMember("events", [this] { return nlohmann::json(_events); });
    AddDumpMember("frames", [this] { return FrameStats::Json(_pacer.counts(), _runtime.DueNowBecause()); });
    // "on" is null both when there is no focus system and when no button has the focus.
    AddDumpMember("focus", [this] {
        const auto* focus = _runtime.GetSystem<Engine::KeyFocus>();
        const Engine::Button* on = focus ? focus->focused() : nullptr;
        return nlohmann::json{{"on", on ? nlohmann::json(on->gameObject().name()) : nlohmann::json()}};
    });
}

// Keeps the last 32 events, oldest first: the 33rd pushes the first one out, which bounds the size
// of a dump in a long run.
void HeadlessDriver::RecordEvent(nlohmann::json event)
{
    constexpr std::size_t kKept = 32;
    _events.push_back(std::move(event));
    if (_events.size() > kKept)
        _events.pop_front();
}

// A name that is already taken is replaced, so a later caller can override a built-in command.
void HeadlessDriver::AddCommand(std::string name, std::string usage, Command command)
{
    _commands[std::move(name)] = {std::move(usage), std::move(command)};
}

// Replaces a member of the same name too. The map sorts by name, so "events" is printed before
// "time" although it is added later.
void HeadlessDriver::AddDumpMember(std::string name, DumpMember member) { _dumpMembers[std::move(name)] = std::move(member); }

int HeadlessDriver::Run(std::istream& script)
{
    int failures = 0;
    std::string line;
    // The game may end the run itself (the back key on the main screen).
    const bool quitBefore = _runtime.application().quitRequested();
    // A quit that was requested before the script began does not count, or the loop would end
    // before its first line.
    auto gameQuit = [&] { return !quitBefore && _runtime.application().quitRequested(); };
    // The stop conditions come before getline, so no further line is taken from the stream once
    // the run is over.
    while (!_quit && !gameQuit() && !QuitSignals::Received() && std::getline(script, line)) {
        // Blank lines and comments count too, so the number in a message matches the script. A
        // second Run on the same driver goes on counting.
        ++_lineNumber;
        // A failed line is logged and counted, but the script goes on with the next one.
        if (!Execute(line)) {
            Engine::Logger::Error("script line " + std::to_string(_lineNumber) + " failed: " + ScriptArguments::Quoted(line) + ": "
                                  + _failure);
            ++failures;
        }
        // Flushed after every line, so a program that reads the output through a pipe gets a dump
        // before it sends its next command.
        _out.flush();
    }
    _runtime.application().Quit();
    return failures;
}

bool HeadlessDriver::Execute(std::string_view line)
{
    // What the line reads of the game (a dump) is then the same however fast the workers were.
    SettleWork();
    // Cleared first, so that failure() never shows the reason of an earlier line.
    _failure.clear();
    ScriptArguments arguments(line);
    // Only the first word is tested for '#', so a '#' further along the line goes to the command
    // as part of its arguments.
    const auto name = arguments.Word("a command");
    if (!name || name->front() == '#')
        return true; // blank lines and comments
    const auto found = _commands.find(*name);
    if (found == _commands.end()) {
        _failure = "no command " + ScriptArguments::Quoted(*name);
        return false;
    }
    if (found->second.command(arguments))
        return true;
    const Entry& entry = found->second;
    // Three cases: no reason recorded gives the usage alone; refused arguments give the reason and
    // the usage; any other failure, such as an element that is not there, gives just the reason,
    // as the line was written correctly.
    if (arguments.reason().empty())
        _failure = "usage: " + entry.usage;
    else
        _failure = arguments.refused() ? arguments.reason() + " (usage: " + entry.usage + ")" : arguments.reason();
    return false;
}

// The members are called now, not stored, so two dumps in a row may differ only if the game
// changed. The ordered type keeps the fields of each member in the order it gave them.
nlohmann::ordered_json HeadlessDriver::Dump() const
{
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& [name, member] : _dumpMembers)
        dump[name] = member();
    return dump;
}

void HeadlessDriver::SettleWork()
{
    // With real time (the page's driver) the work runs as it does for the player.
    if (!_runtime.simulatedClock())
        return;
    // Returns the names of the work that did not end within the limit; an empty list is the normal
    // case.
    const std::vector<std::string> late = _runtime.pendingWork()->WaitForAll(_workWait);
    if (late.empty())
        return;
    std::string what;
    for (const std::string& work : late)
        what += (what.empty() ? "" : ", ") + work;
    Engine::Logger::Warning("script line " + std::to_string(_lineNumber) + ": " + what + " did not end within "
                            + ScriptArguments::Limit(std::chrono::duration<double>(_workWait).count())
                            + " s of real time; the script goes on without it, so what follows may differ from run to run");
}

// Both `wait` and the input commands come through here, so simulated time moves at no other place
// in this class.
void HeadlessDriver::Frame()
{
    // The answer then comes in this frame, whatever the real time it took.
    SettleWork();
    // With a real clock there is no simulated one to move, and the frame simply runs at the time
    // it is.
    if (auto* clock = _runtime.simulatedClock())
        clock->Advance(kFrameSeconds);
    _pacer.RunCounted();
}

// Rounds to whole frames: 0.5 s is 30 frames, 0.01 s (0.6 of a frame) is 1, and 0.005 s (0.3) is
// none. Negative times count as 0.
void HeadlessDriver::Wait(double seconds)
{
    const long frames = std::lround(std::max(0.0, seconds) / kFrameSeconds);
    // Checked before every frame, so a quit from the game or a signal cuts a long wait short.
    for (long i = 0; i < frames && !_runtime.application().quitRequested() && !QuitSignals::Received(); ++i)
        Frame();
}

// Screen y grows downwards and world y upwards, so y is flipped: on a screen 800 high, y 100
// becomes 700. x stays as it is.
Vector2 HeadlessDriver::ScreenToWorld(float x, float y) const
{
    return {x, static_cast<float>(_runtime.screen().height()) - y};
}

Vector2 HeadlessDriver::WorldToScreen(Vector2 world) const
{
    return {world.x, static_cast<float>(_runtime.screen().height()) - world.y};
}

// The event is only queued, so the frame that follows is what delivers it to the game.
void HeadlessDriver::Pointer(PointerEvent::Type type, Vector2 world)
{
    _runtime.input().QueuePointer({type, world});
    Frame();
}

// Press and release go into separate frames, as they would with a real finger, so a tap takes two
// frames of simulated time. It reports true so that commands can return it directly.
bool HeadlessDriver::Tap(Vector2 world)
{
    Pointer(PointerEvent::Type::Down, world);
    Pointer(PointerEvent::Type::Up, world);
    return true;
}

// A name with a slash is a path and goes to the runtime; a plain name is searched for depth first,
// parents before children.
Engine::SceneObject* HeadlessDriver::FindElement(std::string_view nameOrPath) const
{
    if (nameOrPath.find('/') != std::string_view::npos)
        return _runtime.Find(nameOrPath);
    // A plain name: the first active object of that name, in drawing order.
    std::vector<Engine::SceneObject*> stack;
    // Pushed in reverse, because the stack gives back the last one first; the first root is then
    // visited first. The children below are pushed the same way.
    for (auto it = _runtime.roots().rbegin(); it != _runtime.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        Engine::SceneObject* object = stack.back();
        stack.pop_back();
        // Skips the whole subtree, since its children are never pushed.
        if (!object->activeInHierarchy())
            continue;
        if (object->name() == nameOrPath)
            return object;
        for (auto it = object->children().rbegin(); it != object->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

std::optional<Vector2> HeadlessDriver::ScreenPoint(ScriptArguments& in) const
{
    // Y is read only after a usable X, so the reason that is kept is about the first bad argument.
    const auto x = in.Number("X", 0.0, _runtime.screen().width());
    const auto y = x ? in.Number("Y", 0.0, _runtime.screen().height()) : std::nullopt;
    if (!y)
        return std::nullopt;
    return Vector2(static_cast<float>(*x), static_cast<float>(*y));
}

// Like a tap, two frames: one with the key down and one after its release.
bool HeadlessDriver::PressKey(KeyCode key)
{
    _runtime.input().PressKey(key);
    Frame();
    _runtime.input().ReleaseKey(key);
    Frame();
    return true;
}

// `element NAME X Y W H`: a plain tappable box in screen pixels (from the top
// left) on a canvas of its own, so a script can try input without any game screen.
bool HeadlessDriver::AddElement(ScriptArguments& in)
{
    // Each argument is read only if the one before it was usable, so testing `height` covers all
    // of them. Nothing is created until the whole line has been accepted.
    const auto name = in.Word("NAME");
    const auto corner = name ? ScreenPoint(in) : std::nullopt;
    const auto width = corner ? in.Number("W", 1.0, _runtime.screen().width()) : std::nullopt;
    const auto height = width ? in.Number("H", 1.0, _runtime.screen().height()) : std::nullopt;
    if (!height || !in.End())
        return false;
    static constexpr const char* kCanvasName = "Elements";
    Engine::SceneObject* canvas = _runtime.Find(kCanvasName);
    // The canvas is made for the first element and found by name for later ones. Its high sorting
    // order is meant to place it above the game's own canvases.
    if (!canvas) {
        canvas = &_runtime.CreateObject(kCanvasName);
        canvas->AddComponent<Engine::Canvas>().SetSortingOrder(1000);
    }
    const Vector2 size(static_cast<float>(*width), static_cast<float>(*height));
    Engine::SceneObject& element = canvas->CreateChild(*name);
    // Anchored to the top left corner, where up is positive, so the script's downward Y is
    // negated: X 10, Y 20 becomes the offset (10, -20).
    element.rectTransform().Place({0, 1}, size, {corner->x, -corner->y});
    auto& image = element.AddComponent<Engine::Image>();
    image.SetShape(Engine::Image::Shape::RoundedRectangle);
    // A fifth of the shorter side: a box of 100 by 40 gets a radius of 8.
    image.SetCornerRadius(std::min(size.x, size.y) * 0.2f);
    auto& button = element.AddComponent<Engine::Button>();
    // The name is copied into the handler, as the local one is gone by the time of a click. The
    // handler uses `this`, so the driver must still exist when the button is clicked.
    button.onClick.Subscribe(button, [this, name = *name] { RecordEvent({{"click", name}}); });
    return true;
}

// The commands share one pattern: read the arguments, make sure nothing is left over, and only
// then act, so a malformed line leaves the game untouched.
void HeadlessDriver::AddBuiltInCommands()
{
    AddCommand("element", "element NAME X Y W H", [this](ScriptArguments& in) { return AddElement(in); });
    auto point = [this](ScriptArguments& in, PointerEvent::Type type) {
        const auto at = ScreenPoint(in);
        if (!at || !in.End())
            return false;
        Pointer(type, ScreenToWorld(at->x, at->y));
        return true;
    };
    // The limit is read when the command runs, so LimitWaits also works after the driver has been
    // built.
    AddCommand("wait", "wait SECONDS", [this](ScriptArguments& in) {
        const auto seconds = in.Number("SECONDS", 0.0, _maxWaitSeconds);
        if (!seconds || !in.End())
            return false;
        Wait(*seconds);
        return true;
    });
    // Takes the rest of the line, so names with spaces work. The tap goes to the element's centre,
    // so whatever lies on top there may receive it instead.
    AddCommand("tap", "tap NAME or PATH", [this](ScriptArguments& in) {
        const auto name = in.Rest("NAME");
        if (!name)
            return false;
        Engine::SceneObject* element = FindElement(*name);
        if (!element)
            return in.Fail("no active element named " + ScriptArguments::Quoted(*name));
        const auto& transform = element->rectTransform();
        return Tap(transform.TransformPoint(transform.rect().center()));
    });
    AddCommand("tapxy", "tapxy X Y", [this](ScriptArguments& in) {
        const auto at = ScreenPoint(in);
        return at && in.End() && Tap(ScreenToWorld(at->x, at->y));
    });
    // Each of these runs one frame and `down` leaves the pointer pressed, so a drag is written as
    // `down`, some `move` lines and `up`. `point` is captured by value because it is local to this
    // function.
    AddCommand("down", "down X Y", [point](ScriptArguments& in) { return point(in, PointerEvent::Type::Down); });
    AddCommand("move", "move X Y", [point](ScriptArguments& in) { return point(in, PointerEvent::Type::Move); });
    AddCommand("up", "up X Y", [point](ScriptArguments& in) { return point(in, PointerEvent::Type::Up); });
    AddCommand("type", "type LETTERS, A to Z", [this](ScriptArguments& in) {
        const auto letters = in.Word("LETTERS");
        if (!letters || !in.End())
            return false;
        // All letters are converted before the first is pressed, so a bad one types nothing. Three
        // letters take six frames.
        std::vector<KeyCode> keys;
        for (const char letter : *letters) {
            const auto key = Engine::KeyForLetter(letter);
            if (!key)
                return in.Expected("the letters A to Z", *letters);
            keys.push_back(*key);
        }
        for (const KeyCode key : keys)
            PressKey(key);
        return true;
    });
    AddCommand("key", "key back|left|right|up|down|tab|shift+tab|enter|space", [this](ScriptArguments& in) {
        // The lookup below is dereferenced without a test, so every word offered to Choice must
        // have an entry here.
        static const std::map<std::string, KeyCode, std::less<>> keys = {
            {"back", KeyCode::Back},         {"left", KeyCode::LeftArrow}, {"right", KeyCode::RightArrow},
            {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow}, {"tab", KeyCode::Tab},
            {"shift+tab", KeyCode::BackTab}, {"enter", KeyCode::Enter},    {"space", KeyCode::Space}};
        const auto name = in.Choice({"back", "left", "right", "up", "down", "tab", "shift+tab", "enter", "space"});
        if (!name || !in.End())
            return false;
        return PressKey(keys.find(*name)->second);
    });
    // The frame afterwards lets the game react to the change before the next line; `pause` and
    // `resume` do the same.
    AddCommand("focus", "focus lost|gained", [this](ScriptArguments& in) {
        const auto state = in.Choice({"lost", "gained"});
        if (!state || !in.End())
            return false;
        _runtime.application().SetFocus(*state == "gained");
        Frame();
        return true;
    });
    AddCommand("pause", "pause", [this](ScriptArguments& in) {
        if (!in.End())
            return false;
        _runtime.application().SetPause(true);
        Frame();
        return true;
    });
    AddCommand("resume", "resume", [this](ScriptArguments& in) {
        if (!in.End())
            return false;
        _runtime.application().SetPause(false);
        Frame();
        return true;
    });
    AddCommand("dump", "dump", [this](ScriptArguments& in) {
        if (!in.End())
            return false;
        // Names and texts come from outside; bytes that are not UTF-8 become U+FFFD.
        _out << Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return true;
    });
    // Runs no frame: the flag stops Run before it reads another line.
    AddCommand("quit", "quit", [this](ScriptArguments& in) {
        if (!in.End())
            return false;
        _runtime.application().Quit();
        _quit = true;
        return true;
    });
}
