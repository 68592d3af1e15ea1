#pragma once

#include "support/DriverProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// The game binary headless with its script still open: lines go to it one by
// one, and the test may kill it at any moment. Its output is dropped.
class LiveDriverProcess {
public:
    LiveDriverProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra)
    {
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        const GameExec game(std::move(args));
        int in[2];
        if (pipe(in) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            close(in[0]);
            close(in[1]);
            game.Exec();
        }
        close(in[0]);
        _in = in[1];
    }

    ~LiveDriverProcess()
    {
        Kill();
        if (_in >= 0)
            close(_in);
    }
    LiveDriverProcess(const LiveDriverProcess&) = delete;
    LiveDriverProcess& operator=(const LiveDriverProcess&) = delete;

    bool Send(const std::string& lines) { return _in >= 0 && write(_in, lines.data(), lines.size()) == static_cast<ssize_t>(lines.size()); }

    // kill -9, then waits for it; true when it was still running.
    bool Kill()
    {
        if (_pid <= 0)
            return false;
        const bool running = waitpid(_pid, nullptr, WNOHANG) == 0;
        if (running) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        _pid = -1;
        return running;
    }

private:
    pid_t _pid = -1;
    int _in = -1;
};
