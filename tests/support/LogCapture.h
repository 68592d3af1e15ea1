/*
 * Swaps the logger's sink for one that stores lines, and puts the previous sink back on
 * destruction. Captures may be nested if they end in reverse order, as scopes do. Lines stay in
 * the order they were logged, and Texts picks those of one level.
 */
#pragma once

#include "engine/Logger.h"

#include <string>
#include <utility>
#include <vector>

// Collects what the engine logs while it lives, instead of printing it.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture()
    {
        // The sink holds this, so the object must stay in place while it lives. The text is copied
        // because a string_view does not own its characters.
        _previous = Engine::Logger::SetSink(
            [this](Engine::LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); });
    }
    ~LogCapture() { Engine::Logger::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    std::vector<std::string> Texts(Engine::LogLevel level) const
    {
        std::vector<std::string> texts;
        for (const Line& line : _lines)
            if (line.level == level)
                texts.push_back(line.text);
        return texts;
    }
    std::vector<std::string> Errors() const { return Texts(Engine::LogLevel::Error); }

private:
    std::vector<Line> _lines;
    Engine::Logger::Sink _previous;
};
