#pragma once

#include "engine/Logger.h"

#include <string>
#include <utility>
#include <vector>

// Standard error set aside while a library that writes its own notes there starts
// up (ALSA writes eight lines when there is no sound card): what the library wrote
// is dropped, or passed on when asked for. The game's own log lines of the time
// are kept apart and written afterwards, in order.
class QuietStandardError {
public:
    explicit QuietStandardError(bool passOn);
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    bool _passOn;
    int _saved = -1;   // standard error itself, while it is set aside
    int _captured = -1; // a nameless file that takes what is written meanwhile
    Engine::Logger::Sink _sink;
    std::vector<std::pair<Engine::LogLevel, std::string>> _lines;
};
