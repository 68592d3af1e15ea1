#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's console. Everything goes to standard error so that standard
// output stays free for the headless driver's replies. Tests swap the sink to
// look at what was logged. A message is one line whatever it carries: its
// control characters are written as escapes, so text from outside (an address,
// a remote value, a script line) can neither break a line nor forge one.
class Logger {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink; an empty sink restores the console.
    static Sink SetSink(Sink sink);

    // Outside text as a log line shows it: in double quotes, and past `longest` bytes cut
    // where a character ends, with its length.
    static std::string Quoted(std::string_view text, std::size_t longest = 80);

private:
    // `message` with each control character (C0, DEL and C1) as an escape: \n, \r, \t,
    // \x1b for the other single bytes, \u0085 for the two-byte C1 ones.
    static std::string OneLine(std::string_view message);
};

} // namespace Engine
