#pragma once

#include "support/DriverProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// How to start the window front end for a test. No display variables reach
// it; `video` is SDL's video driver (null: SDL's own choice).
struct WindowLaunch {
    const char* video = nullptr;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment;
    // It is asked to close (SIGTERM, which SDL turns into a quit event) this
    // long after it starts; 0: it is expected to end by itself...
    int closeAfterMilliseconds = 0;
    // ...or once its standard error holds this text, after `whileRunning`
    // has looked at the live process.
    std::string closeOnLog;
    std::function<void(pid_t)> whileRunning;
};

struct WindowRun {
    int status = -1; // the exit status; -1: it died
    std::string err;
};

inline WindowRun RunWindow(const std::filesystem::path& dataDir, const WindowLaunch& launch)
{
    // No display reaches it but the one asked for, and no sound device.
    std::vector<std::string> environment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
                                            launch.video ? std::string("SDL_VIDEODRIVER=") + launch.video : "SDL_VIDEODRIVER"};
    for (const auto& [name, value] : launch.environment)
        environment.push_back(name + "=" + value);
    std::vector<std::string> args = {"--data-dir", dataDir.string()};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    const GameExec game(std::move(args), environment);
    int err[2];
    if (pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        game.Exec();
    }
    close(err[1]);
    const auto start = std::chrono::steady_clock::now();
    const auto closeAt = start + std::chrono::milliseconds(launch.closeAfterMilliseconds);
    const auto giveUp = start + std::chrono::seconds(60);
    bool asked = false;
    WindowRun run;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const bool onLog = !launch.closeOnLog.empty() && run.err.find(launch.closeOnLog) != std::string::npos;
        if (!asked && (onLog || (launch.closeAfterMilliseconds > 0 && now >= closeAt))) {
            if (onLog && launch.whileRunning)
                launch.whileRunning(child);
            kill(child, SIGTERM);
            asked = true;
        }
        if (now >= giveUp) {
            kill(child, SIGKILL);
            break;
        }
        const auto until = !asked && launch.closeAfterMilliseconds > 0 ? closeAt : giveUp;
        pollfd entry{err[0], POLLIN, 0};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        if (poll(&entry, 1, static_cast<int>(std::max<long long>(wait, 0))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(err[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
