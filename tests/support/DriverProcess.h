#pragma once

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// Runs the real game binary headless on a script, as a player's automation
// would, and collects what it printed.
struct DriverRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Every line of standard output that is a JSON object (the dumps).
    std::vector<nlohmann::json> Dumps() const
    {
        std::vector<nlohmann::json> dumps;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.front() == '{')
                dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
};

inline std::filesystem::path GameBinary() { return std::filesystem::path(GLYPHICA_BINARY_DIR) / "glyphica"; }

// In a forked child: becomes the game with `args` after its name; never returns.
[[noreturn]] inline void ExecGame(std::vector<std::string> args)
{
    args.insert(args.begin(), GameBinary().string());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Starts `glyphica --headless --data-dir DATA --script -` plus `extra`, feeds
// `script` on standard input and waits for the end.
inline DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                           const std::vector<std::string>& extra = {})
{
    std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        ExecGame(std::move(args));
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The script is small, well under a pipe's buffer, so writing it all first cannot block.
    const ssize_t written = write(in[1], script.data(), script.size());
    (void)written;
    close(in[1]);

    DriverRun run;
    auto drain = [](int fd, std::string& into) {
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            into.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    };
    // Standard error is read after standard output; the driver's error output is small.
    drain(out[0], run.out);
    drain(err[0], run.err);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
