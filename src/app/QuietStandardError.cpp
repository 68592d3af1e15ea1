/*
 * Swaps descriptor 2 for a temporary file in the constructor and puts it back in the destructor,
 * so even C code writing straight to the descriptor is caught. If the swap fails, `_saved` stays
 * -1 and the destructor does nothing.
 */
#include "app/QuietStandardError.h"

#include <cstdio>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

QuietStandardError::QuietStandardError(bool passOn) : _passOn(passOn)
{
    std::cerr.flush();
    std::fflush(stderr);
    // A file rather than a pipe: however much the library writes, it never blocks.
    std::FILE* file = std::tmpfile();
    if (!file)
        return;
    // The duplicate keeps the nameless file alive after fclose.
    _captured = dup(fileno(file));
    std::fclose(file);
    _saved = dup(STDERR_FILENO);
    if (_captured < 0 || _saved < 0 || dup2(_captured, STDERR_FILENO) < 0) {
        if (_saved >= 0)
            close(_saved);
        if (_captured >= 0)
            close(_captured);
        _saved = _captured = -1;
        return;
    }
    _sink = Engine::Logger::SetSink([this](Engine::LogLevel level, std::string_view text) { _lines.emplace_back(level, text); });
}

QuietStandardError::~QuietStandardError()
{
    if (_saved < 0)
        return;
    // Pushes out buffered text while the descriptor still leads to the file.
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
    // The old sink must be back before the kept lines are written below, or they would land in
    // `_lines` during the loop over it.
    Engine::Logger::SetSink(std::move(_sink));
    if (_passOn) {
        std::string text;
        char chunk[4096];
        lseek(_captured, 0, SEEK_SET);
        for (ssize_t n; (n = read(_captured, chunk, sizeof chunk)) > 0;)
            text.append(chunk, static_cast<std::size_t>(n));
        std::cerr << text;
    }
    close(_captured);
    for (const auto& [level, line] : _lines)
        Engine::Logger::Write(level, line);
}
