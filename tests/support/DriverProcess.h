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

// Forks `args` with the given standard streams and extra environment; the
// child closes `parentEnds` (and the streams' originals) first.
inline pid_t SpawnDriver(std::vector<std::string> args, int in, int out, int err, const std::vector<int>& parentEnds,
                         const std::vector<std::string>& environment = {})
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    for (int fd : parentEnds)
        close(fd);
    for (int fd : {in, out, err})
        close(fd);
    for (const std::string& variable : environment)
        putenv(const_cast<char*>(variable.c_str()));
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
    std::vector<std::string> args = {GameBinary().string(), "--headless", "--data-dir", dataDir.string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    const pid_t child = SpawnDriver(args, in[0], out[1], err[1], {in[1], out[0], err[0]});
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

// The game binary headless, driven a line at a time: each dump is read as it
// is printed, so the test can wait on the game's state while real time passes
// (for a peer on another thread to answer). Standard error goes to a file.
class DriverSession {
public:
    DriverSession(const std::filesystem::path& dataDir, const std::filesystem::path& errorLog, const std::vector<std::string>& environment = {},
                  const std::filesystem::path& binary = GameBinary())
    {
        int in[2], out[2];
        const int err = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err < 0 || pipe(in) != 0 || pipe(out) != 0)
            return;
        _child = SpawnDriver({binary.string(), "--headless", "--data-dir", dataDir.string(), "--script", "-"}, in[0], out[1], err, {in[1], out[0]},
                             environment);
        close(err);
        close(in[0]);
        close(out[1]);
        _in = in[1];
        _out = out[0];
    }

    ~DriverSession()
    {
        Send("quit");
        if (_in >= 0)
            close(_in);
        if (_out >= 0)
            close(_out);
        if (_child > 0) {
            int status = 0;
            waitpid(_child, &status, 0);
        }
    }

    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    void Send(const std::string& line)
    {
        const std::string text = line + "\n";
        if (_in >= 0 && write(_in, text.data(), text.size()) < 0) {
            close(_in);
            _in = -1;
        }
    }

    // Sends `dump` and reads its line; null when the game is gone.
    nlohmann::json Dump()
    {
        Send("dump");
        std::string line;
        char c = 0;
        while (_out >= 0 && read(_out, &c, 1) == 1 && c != '\n')
            line += c;
        return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
    }

private:
    pid_t _child = -1;
    int _in = -1;
    int _out = -1;
};
