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
#include <ostream>

using Engine::KeyCode;
using Engine::PointerEvent;
using Engine::Vector2;

HeadlessDriver::HeadlessDriver(Engine::Runtime& runtime, std::ostream& out) : _runtime(runtime), _pacer(runtime), _out(out)
{
    AddBuiltInCommands();
    AddDumpMember("time", [this] { return std::round(_runtime.time().time * 1000.0) / 1000.0; });
    AddDumpMember("frame", [this] { return _runtime.time().frameCount; });
    AddDumpMember("scene", [this] { return _runtime.scenes().activeSceneName(); });
    AddDumpMember("tree", [this] { return SceneDump::Tree(_runtime, [this](Vector2 p) { return WorldToScreen(p); }); });
    AddDumpMember("layout", [this] { return SceneDump::Layout(_runtime, [this](Vector2 p) { return WorldToScreen(p); }); });
    AddDumpMember("events", [this] { return nlohmann::json(_events); });
    AddDumpMember("frames", [this] { return FrameStats::Json(_pacer.counts(), _runtime.DueNowBecause()); });
    AddDumpMember("focus", [this] {
        const auto* focus = _runtime.GetSystem<Engine::KeyFocus>();
        const Engine::Button* on = focus ? focus->focused() : nullptr;
        return nlohmann::json{{"on", on ? nlohmann::json(on->gameObject().name()) : nlohmann::json()}};
    });
}

void HeadlessDriver::RecordEvent(nlohmann::json event)
{
    constexpr std::size_t kKept = 32;
    _events.push_back(std::move(event));
    if (_events.size() > kKept)
        _events.pop_front();
}

void HeadlessDriver::AddCommand(std::string name, Command command) { _commands[std::move(name)] = std::move(command); }

void HeadlessDriver::AddDumpMember(std::string name, DumpMember member) { _dumpMembers[std::move(name)] = std::move(member); }

int HeadlessDriver::Run(std::istream& script)
{
    int failures = 0;
    int lineNumber = 0;
    std::string line;
    // The game may end the run itself (the back key on the main screen).
    const bool quitBefore = _runtime.application().quitRequested();
    auto gameQuit = [&] { return !quitBefore && _runtime.application().quitRequested(); };
    while (!_quit && !gameQuit() && !QuitSignals::Received() && std::getline(script, line)) {
        ++lineNumber;
        if (!Execute(line)) {
            Engine::Logger::Error("script line " + std::to_string(lineNumber) + " failed: " + line);
            ++failures;
        }
        _out.flush();
    }
    _runtime.application().Quit();
    return failures;
}

bool HeadlessDriver::Execute(std::string_view line)
{
    std::istringstream in{std::string(line)};
    std::string name;
    if (!(in >> name) || name.front() == '#')
        return true; // blank lines and comments
    const auto found = _commands.find(name);
    if (found == _commands.end()) {
        Engine::Logger::Error("unknown command '" + name + "'");
        return false;
    }
    return found->second(in);
}

nlohmann::ordered_json HeadlessDriver::Dump() const
{
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& [name, member] : _dumpMembers)
        dump[name] = member();
    return dump;
}

void HeadlessDriver::Frame()
{
    if (auto* clock = _runtime.simulatedClock())
        clock->Advance(kFrameSeconds);
    _pacer.RunCounted();
}

void HeadlessDriver::Wait(double seconds)
{
    const long frames = std::lround(std::max(0.0, seconds) / kFrameSeconds);
    for (long i = 0; i < frames && !_runtime.application().quitRequested() && !QuitSignals::Received(); ++i)
        Frame();
}

Vector2 HeadlessDriver::ScreenToWorld(float x, float y) const
{
    return {x, static_cast<float>(_runtime.screen().height()) - y};
}

Vector2 HeadlessDriver::WorldToScreen(Vector2 world) const
{
    return {world.x, static_cast<float>(_runtime.screen().height()) - world.y};
}

void HeadlessDriver::Pointer(PointerEvent::Type type, Vector2 world)
{
    _runtime.input().QueuePointer({type, world});
    Frame();
}

bool HeadlessDriver::Tap(Vector2 world)
{
    Pointer(PointerEvent::Type::Down, world);
    Pointer(PointerEvent::Type::Up, world);
    return true;
}

Engine::SceneObject* HeadlessDriver::FindElement(std::string_view nameOrPath) const
{
    if (nameOrPath.find('/') != std::string_view::npos)
        return _runtime.Find(nameOrPath);
    // A plain name: the first active object of that name, in drawing order.
    std::vector<Engine::SceneObject*> stack;
    for (auto it = _runtime.roots().rbegin(); it != _runtime.roots().rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        Engine::SceneObject* object = stack.back();
        stack.pop_back();
        if (!object->activeInHierarchy())
            continue;
        if (object->name() == nameOrPath)
            return object;
        for (auto it = object->children().rbegin(); it != object->children().rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

// `element NAME X Y W H`: a plain tappable box in screen pixels (from the top
// left) on a canvas of its own, so a script can try input without any game screen.
bool HeadlessDriver::AddElement(std::istringstream& in)
{
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    if (!(in >> name >> x >> y >> width >> height) || width <= 0 || height <= 0)
        return false;
    static constexpr const char* kCanvasName = "Elements";
    Engine::SceneObject* canvas = _runtime.Find(kCanvasName);
    if (!canvas) {
        canvas = &_runtime.CreateObject(kCanvasName);
        canvas->AddComponent<Engine::Canvas>().SetSortingOrder(1000);
    }
    Engine::SceneObject& element = canvas->CreateChild(name);
    element.rectTransform().Place({0, 1}, {width, height}, {x, -y});
    auto& image = element.AddComponent<Engine::Image>();
    image.SetShape(Engine::Image::Shape::RoundedRectangle);
    image.SetCornerRadius(std::min(width, height) * 0.2f);
    auto& button = element.AddComponent<Engine::Button>();
    button.onClick.Subscribe(button, [this, name] { RecordEvent({{"click", name}}); });
    return true;
}

void HeadlessDriver::AddBuiltInCommands()
{
    AddCommand("element", [this](std::istringstream& in) { return AddElement(in); });
    auto point = [this](std::istringstream& in, PointerEvent::Type type) {
        float x = 0, y = 0;
        if (!(in >> x >> y))
            return false;
        Pointer(type, ScreenToWorld(x, y));
        return true;
    };
    AddCommand("wait", [this](std::istringstream& in) {
        double seconds = 0;
        if (!(in >> seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > _maxWaitSeconds) {
            Engine::Logger::Error("wait takes 0 to " + std::to_string(static_cast<int>(_maxWaitSeconds)) + " seconds");
            return false;
        }
        Wait(seconds);
        return true;
    });
    AddCommand("tap", [this](std::istringstream& in) {
        std::string name;
        std::getline(in >> std::ws, name);
        Engine::SceneObject* element = FindElement(name);
        if (!element) {
            Engine::Logger::Error("no active element named '" + name + "'");
            return false;
        }
        const auto& transform = element->rectTransform();
        return Tap(transform.TransformPoint(transform.rect().center()));
    });
    AddCommand("tapxy", [this](std::istringstream& in) {
        float x = 0, y = 0;
        if (!(in >> x >> y))
            return false;
        return Tap(ScreenToWorld(x, y));
    });
    AddCommand("down", [point](std::istringstream& in) { return point(in, PointerEvent::Type::Down); });
    AddCommand("move", [point](std::istringstream& in) { return point(in, PointerEvent::Type::Move); });
    AddCommand("up", [point](std::istringstream& in) { return point(in, PointerEvent::Type::Up); });
    AddCommand("type", [this](std::istringstream& in) {
        std::string letters;
        in >> letters;
        for (const char letter : letters) {
            const auto key = Engine::KeyForLetter(letter);
            if (!key)
                return false;
            _runtime.input().PressKey(*key);
            Frame();
            _runtime.input().ReleaseKey(*key);
            Frame();
        }
        return !letters.empty();
    });
    AddCommand("key", [this](std::istringstream& in) {
        static const std::map<std::string, KeyCode, std::less<>> keys = {
            {"back", KeyCode::Back},       {"left", KeyCode::LeftArrow},     {"right", KeyCode::RightArrow},
            {"up", KeyCode::UpArrow},      {"down", KeyCode::DownArrow},     {"tab", KeyCode::Tab},
            {"shift+tab", KeyCode::BackTab}, {"enter", KeyCode::Enter},      {"space", KeyCode::Space}};
        std::string name;
        in >> name;
        const auto found = keys.find(name);
        if (found == keys.end())
            return false;
        _runtime.input().PressKey(found->second);
        Frame();
        _runtime.input().ReleaseKey(found->second);
        Frame();
        return true;
    });
    AddCommand("focus", [this](std::istringstream& in) {
        std::string state;
        in >> state;
        if (state != "lost" && state != "gained")
            return false;
        _runtime.application().SetFocus(state == "gained");
        Frame();
        return true;
    });
    AddCommand("pause", [this](std::istringstream&) {
        _runtime.application().SetPause(true);
        Frame();
        return true;
    });
    AddCommand("resume", [this](std::istringstream&) {
        _runtime.application().SetPause(false);
        Frame();
        return true;
    });
    AddCommand("dump", [this](std::istringstream&) {
        // Names and texts come from outside; bytes that are not UTF-8 become U+FFFD.
        _out << Dump().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return true;
    });
    AddCommand("quit", [this](std::istringstream&) {
        _runtime.application().Quit();
        _quit = true;
        return true;
    });
}
