// Feeds arbitrary bytes to the headless driver as a script (clang's libFuzzer,
// under AddressSanitizer and UndefinedBehaviorSanitizer): every line is read and
// dispatched on a bare runtime with the UI's systems, where the script can make
// tappable elements of its own, with waits cut to a second so no input simulates
// hours. Time is simulated, so a script must give the same run twice over; every
// dump is one line of JSON with the driver's members and whole frames of time; an
// unknown command fails its line, and so does `quit` with anything after it; nothing
// runs after `quit`.

#include "app/HeadlessDriver.h"

#include "engine/Logger.h"
#include "engine/Runtime.h"
#include "engine/ui/UiSystems.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Outcome {
    int failures = 0;
    std::string output;
    std::vector<std::string> log;
    long frames = 0;
    bool quitRequested = false;

    bool operator==(const Outcome&) const = default;
};

Outcome RunScript(const std::string& script)
{
    Outcome outcome;
    const auto previous = Engine::Logger::SetSink(
        [&outcome](Engine::LogLevel, std::string_view text) { outcome.log.emplace_back(text); });
    {
        Engine::Runtime runtime;
        Engine::InstallUiSystems(runtime);
        runtime.screen().SetSize(540, 1170);
        std::ostringstream out;
        HeadlessDriver driver(runtime, out);
        driver.LimitWaits(1.0);
        std::istringstream in(script);
        outcome.failures = driver.Run(in);
        outcome.output = out.str();
        outcome.frames = static_cast<long>(runtime.time().frameCount);
        outcome.quitRequested = runtime.application().quitRequested();
    }
    Engine::Logger::SetSink(previous);
    return outcome;
}

const std::set<std::string, std::less<>> kCommands = {"element", "wait", "tap",    "tapxy",  "down", "move",  "up",
                                                      "type",    "key",  "focus",  "pause",  "resume", "dump", "quit"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string script(reinterpret_cast<const char*>(data), size);
    const Outcome outcome = RunScript(script);
    Require(RunScript(script) == outcome); // the same script, the same run
    Require(outcome.quitRequested);

    // The lines the driver reported failing, by number.
    std::set<int> failed;
    for (const std::string& line : outcome.log) {
        constexpr std::string_view kPrefix = "script line ";
        if (line.starts_with(kPrefix))
            failed.insert(std::stoi(line.substr(kPrefix.size())));
    }
    Require(static_cast<int>(failed.size()) == outcome.failures);

    // Unknown commands fail; comments and blank lines never do; `quit` ends the run.
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    int quitAt = 0;
    while (quitAt == 0 && std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string name;
        std::string more;
        if (!(words >> name) || name.front() == '#')
            Require(!failed.contains(number));
        else if (!kCommands.contains(name))
            Require(failed.contains(number));
        else if (name == "quit" && (words >> more))
            Require(failed.contains(number)); // it takes nothing, and ends nothing
        else if (name == "quit")
            quitAt = number;
    }
    if (quitAt > 0)
        Require(failed.empty() || *failed.rbegin() < quitAt);

    // Dumps: one JSON object a line, with the driver's members, time in whole frames.
    std::istringstream dumps(outcome.output);
    long lastFrame = 0;
    while (std::getline(dumps, line)) {
        const auto dump = nlohmann::json::parse(line, nullptr, false);
        Require(dump.is_object() && dump.contains("time") && dump.contains("frame") && dump.contains("scene")
                && dump["tree"].is_array() && dump["events"].is_array() && dump["events"].size() <= 32);
        const long frame = dump["frame"].get<long>();
        Require(frame >= lastFrame && frame <= outcome.frames);
        Require(std::abs(dump["time"].get<double>() - static_cast<double>(frame) * HeadlessDriver::kFrameSeconds) < 1e-3);
        lastFrame = frame;
    }
    return 0;
}
