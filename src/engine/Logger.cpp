/*
 * Writes log messages as single lines, to a replaceable sink or, when none is set, to the console.
 * Info, Warning and Error all pass through Write, which escapes the message first and then
 * delivers it under the lock that SetSink takes too. Lines from different threads therefore do not
 * mix, and a sink is not swapped while another thread is inside it.
 */
#include "engine/Logger.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
Logger::Sink& CurrentSink()
{
    // Created at first use, so code that logs during static initialisation finds it ready.
    static Logger::Sink sink;
    return sink;
}

// Worker threads log too (the notifications, the colour scheme), while a test may swap the
// sink; recursive so that a sink may itself log.
std::recursive_mutex& SinkLock()
{
    static std::recursive_mutex lock;
    return lock;
}

const char* LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Logger::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Logger::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Logger::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Logger::Write(LogLevel level, std::string_view message)
{
    const std::string line = OneLine(message);
    const std::lock_guard guard(SinkLock());
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // `line` holds no NUL, since OneLine writes one as \x00, so %.*s does not stop early.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

std::string Logger::OneLine(std::string_view message)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto at = [message](std::size_t i) { return static_cast<unsigned char>(message[i]); };
    std::string line;
    line.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const unsigned char byte = at(i);
        if (byte == '\n') {
            line += "\\n";
        } else if (byte == '\r') {
            line += "\\r";
        } else if (byte == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            line.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xf]);
        } else if (byte == 0xc2 && i + 1 < message.size() && at(i + 1) >= 0x80 && at(i + 1) <= 0x9f) {
            // U+0080 to U+009F, written C2 80 to C2 9F: NEL among them breaks lines, CSI starts terminal commands.
            const unsigned char point = at(++i);
            line.append("\\u00").append(1, kHex[point >> 4]).append(1, kHex[point & 0xf]);
        } else {
            line += static_cast<char>(byte);
        }
    }
    return line;
}

std::string Logger::Quoted(std::string_view text, std::size_t longest)
{
    if (text.size() <= longest)
        return '"' + std::string(text) + '"';
    std::size_t end = longest;
    // text[end] is the first byte left out; while it continues a character, the cut moves back.
    // With `longest` 80 and a two-byte character at 79 and 80, `end` becomes 79 and the whole
    // character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return '"' + std::string(text.substr(0, end)) + "\"... (" + std::to_string(text.size()) + " bytes)";
}

Logger::Sink Logger::SetSink(Sink sink)
{
    const std::lock_guard guard(SinkLock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace Engine
