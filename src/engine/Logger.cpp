/*
 * Routes each message to one process-wide sink when one is set, otherwise prints it to standard
 * error with its level in front.
 */
#include "engine/Logger.h"

#include <cstdio>

namespace Engine {

namespace {
Logger::Sink& CurrentSink()
{
    // Built on first use, so logging during static initialisation works.
    static Logger::Sink sink;
    return sink;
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
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    // The view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "%s: %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

Logger::Sink Logger::SetSink(Sink sink)
{
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

} // namespace Engine
