/*
 * Turns the argument array into one LaunchOptions value in a single pass, collecting problems in
 * `errors` instead of stopping at the first. Parse walks the words, passes option values to small
 * parsers that answer nullopt for bad text, and words the messages itself. Rules that involve
 * several options run after the loop, so the order of the options makes no difference to them.
 * Look at `errors` before relying on the other fields: a faulty option may leave its field unset
 * or already filled.
 */
#include "app/LaunchOptions.h"

#include "app/PhoneScreen.h"

#include "engine/StrictNumber.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

namespace {
std::optional<std::vector<int>> ParseInsets(const std::string& text)
{
    constexpr int kMostPixels = 100000;
    std::vector<int> values;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        const auto value = Engine::StrictNumber::Integer(part, 0, kMostPixels);
        if (!value)
            return std::nullopt;
        values.push_back(static_cast<int>(*value));
    }
    // getline yields no empty part after a final comma, so "1,2,3,4," would pass as four values
    // without the second check. Empty text yields no parts and fails the count.
    if (values.size() != 4 || text.ends_with(','))
        return std::nullopt;
    return values;
}

std::optional<int> ParseLevelNumber(const std::string& text)
{
    // The upper limit keeps the cast to int from losing anything.
    const auto value = Engine::StrictNumber::Integer(text, 1, std::numeric_limits<int>::max());
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

// Why `file` cannot be read as a file; empty when it can.
std::string FileProblem(const std::string& file)
{
    std::error_code error;
    // With an error_code the lookup does not throw; a failure shows in `status`, which the next
    // test reads.
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    // Tested before opening, because on Linux a folder can open as an input stream without an
    // error.
    if (std::filesystem::is_directory(status))
        return "a folder, not a file";
    if (!std::ifstream(file))
        return "cannot be read";
    return {};
}
} // namespace

std::optional<LaunchOptions::Size> LaunchOptions::ParseSize(std::string_view text)
{
    const auto side = [](std::string_view digits) -> std::optional<int> {
        const auto value = Engine::StrictNumber::Integer(digits, LaunchOptions::kMinSide, LaunchOptions::kMaxSide);
        return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
    };
    // The first x splits the text: "540x1170" gives 540 and 1170, while "540x1170x2" leaves
    // "1170x2" as the height, which is no number. A capital X does not separate.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto width = side(text.substr(0, x));
    const auto height = side(text.substr(x + 1));
    if (!width || !height)
        return std::nullopt;
    return LaunchOptions::Size{*width, *height};
}

LaunchOptions LaunchOptions::Parse(int argc, const char* const argv[])
{
    LaunchOptions options;
    // Holds views into argv, not copies, so argv has to stay in place during the call. Only words
    // read as options enter it; a value is skipped by value() below.
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // -h is entered as --help, so giving both counts as a repeat. A repeat adds an error but
        // is still processed, so a later valid value replaces the earlier one.
        if (!given.insert(arg == "-h" ? "--help" : arg).second)
            options.errors.push_back(std::string(arg) + " is given more than once");
        // Takes the next word whatever it looks like and moves the loop's `i` past it: in
        // "--script --stats" the word --stats becomes the script's name and switches nothing on.
        // When no word is left it adds the error itself, so the branches below only skip their
        // work.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                options.errors.push_back(std::string(arg) + " needs a value");
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--library-logs") {
            options.libraryLogs = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--showcase") {
            options.showcase = true;
        } else if (arg == "--debug-menu") {
            options.debugMenu = true;
        } else if (arg == "--data-dir") {
            if (auto v = value()) {
                options.dataDir = *v;
                // An empty `dataDir` stands for the usual directory, so an empty value has to be
                // an error here or it would pass for the default.
                if (v->empty())
                    options.errors.push_back("--data-dir needs a folder");
            }
        } else if (arg == "--script") {
            if (auto v = value()) {
                options.script = *v;
                // "-" is standard input, so there is no file to look for.
                if (*v != "-")
                    if (const std::string problem = FileProblem(*v); !problem.empty())
                        options.errors.push_back("--script " + *v + ": " + problem);
            }
        } else if (arg == "--safe-area") {
            if (auto v = value()) {
                options.safeArea = ParseInsets(*v);
                if (!options.safeArea)
                    options.errors.push_back("--safe-area takes four non-negative pixel counts: L,T,R,B");
            }
        } else if (arg == "--size") {
            if (auto v = value()) {
                options.size = ParseSize(*v);
                if (!options.size)
                    options.errors.push_back("--size takes WxH in pixels, each from " + std::to_string(kMinSide) + " to " +
                                             std::to_string(kMaxSide));
            }
        } else if (arg == "--device-time") {
            if (auto v = value()) {
                options.deviceTime = ParseDeviceTime(*v);
                if (!options.deviceTime)
                    options.errors.push_back("--device-time takes a UTC time as YYYY-MM-DDTHH:MM:SSZ, from 1970 to 2037");
            }
        } else if (arg == "--time-server") {
            if (auto v = value()) {
                // The last colon splits the text, so a host may contain colons itself: "[::1]:123"
                // gives the host "[::1]" and port 123.
                const auto colon = v->rfind(':');
                const auto port = colon == std::string::npos ? std::nullopt : Engine::StrictNumber::Integer(v->substr(colon + 1), 1, 65535);
                // No colon, a bad port and an empty host (colon at 0) share one message. Host and
                // port are stored together or not at all, and the limit of 65535 makes the port
                // fit its 16 bits.
                if (!port || colon == 0)
                    options.errors.push_back("--time-server takes HOST:PORT, the port from 1 to 65535");
                else {
                    options.timeServerHost = v->substr(0, colon);
                    options.timeServerPort = static_cast<std::uint16_t>(*port);
                }
            }
        } else if (arg == "--board") {
            if (auto v = value()) {
                options.board = ParseLevelNumber(*v);
                if (!options.board)
                    options.errors.push_back("--board takes a level number from 1");
            }
        } else if (arg == "--template") {
            if (auto v = value()) {
                // Keeps the value a bare name: "Board.json" is refused for its dot and "sub/Board"
                // for its slash.
                if (v->empty() || v->find_first_of("/\\.") != std::string::npos)
                    options.errors.push_back("--template takes a template's name, as in assets/Templates/<NAME>.json");
                else
                    options.templateName = *v;
            }
        } else if (arg == "--renderer") {
            if (auto v = value()) {
                if (*v == "software")
                    options.renderer = Engine::SdlWindow::Renderer::Software;
                else if (*v == "accelerated")
                    options.renderer = Engine::SdlWindow::Renderer::Accelerated;
                else
                    options.errors.push_back("--renderer takes software or accelerated");
            }
        } else if (arg == "--analytics-endpoint") {
            if (auto v = value()) {
                options.analyticsEndpoint = *v;
                if (options.analyticsEndpoint.rfind("https://", 0) != 0)
                    options.errors.push_back("--analytics-endpoint takes an https:// address");
            }
        } else if (arg == "--analytics-ca") {
            if (auto v = value()) {
                options.analyticsCaFile = *v;
                if (const std::string problem = FileProblem(*v); !problem.empty())
                    options.errors.push_back("--analytics-ca " + *v + ": " + problem);
            }
        } else {
            options.errors.push_back("unknown option " + std::string(arg));
        }
    }
    // Counts how many of the three were given; none is fine, and the game starts.
    if ((options.board ? 1 : 0) + (options.templateName ? 1 : 0) + (options.showcase ? 1 : 0) > 1)
        options.errors.push_back("--board, --template and --showcase show one thing each; choose one");
    // Waits until the loop is over, since --headless may come after --device-time.
    if (options.deviceTime && !options.headless)
        options.errors.push_back("--device-time sets the headless driver's device clock; it needs --headless");
    // Also left until the end, so that a --script anywhere on the line wins over standard input.
    if (options.headless && options.script.empty())
        options.script = "-";
    return options;
}

std::optional<std::int64_t> LaunchOptions::ParseDeviceTime(std::string_view text)
{
    // Exactly "YYYY-MM-DDTHH:MM:SSZ".
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != kShape.size())
        return std::nullopt;
    // Each d in the shape stands for a digit; the other characters must match exactly. The cast
    // matters because isdigit is undefined for negative char values.
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kShape[i])
            return std::nullopt;
    // stoi cannot throw here: the shape check left only digits at these places, and at most four
    // of them.
    const auto number = [text](std::size_t at, std::size_t length) { return std::stoi(std::string(text.substr(at, length))); };
    const std::chrono::year_month_day date{std::chrono::year{number(0, 4)}, std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                           std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    const int hours = number(11, 2), minutes = number(14, 2), seconds = number(17, 2);
    // ok() refuses dates the calendar lacks, such as 2023-02-29 or month 13. A leap second written
    // as :60 is refused too.
    if (!date.ok() || date.year() < std::chrono::year{1970} || date.year() > std::chrono::year{2037} || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // Whole days since 1970 times 86400, plus the time of day: "1970-01-02T01:02:03Z" is 86400 +
    // 3600 + 120 + 3 = 90123. The LL keeps the sum in 64 bits.
    return std::chrono::sys_days{date}.time_since_epoch().count() * 86400LL + hours * 3600 + minutes * 60 + seconds;
}

LaunchOptions::Size LaunchOptions::ScreenSize() const
{
    // A --size that did not parse leaves `size` empty as well, so it also ends up with the phone's
    // size.
    return size.value_or(Size{PhoneScreen::kWidth, PhoneScreen::kHeight});
}

const char* LaunchOptions::Usage()
{
    // One literal with static lifetime, so the caller frees nothing. The text is kept by hand: an
    // option added to Parse has to be added here too.
    return "usage: glyphica [--data-dir DIR] [--size WxH] [--safe-area L,T,R,B] [--renderer software|accelerated]\n"
           "                [--board N | --template NAME | --showcase] [--stats] [--debug-menu] [--library-logs]\n"
           "       glyphica --headless [--data-dir DIR] [--script FILE|-] [--size WxH] [--safe-area L,T,R,B]\n"
           "                [--board N | --template NAME | --showcase] [--stats] [--debug-menu]\n"
           "                [--device-time YYYY-MM-DDTHH:MM:SSZ]\n"
           "       either with [--analytics-endpoint https://HOST:PORT/events] [--analytics-ca FILE] [--time-server HOST:PORT]\n"
           "       glyphica --version\n"
           "Without --board, --template or --showcase (development entries) the game starts;\n"
           "--debug-menu (a development entry too) opens the testers' menu over its first screen.\n";
}
