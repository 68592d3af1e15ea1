#pragma once

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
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

// The first object of that name in a dumped tree, depth first.
inline const nlohmann::json* FindInTree(const nlohmann::json& nodes, const std::string& name)
{
    if (!nodes.is_array())
        return nullptr;
    for (const auto& node : nodes) {
        if (node.value("name", "") == name)
            return &node;
        if (node.contains("children"))
            if (const auto* found = FindInTree(node["children"], name))
                return found;
    }
    return nullptr;
}
// The game binary headless (`--script -` plus `extra`, with `environment` added to its
// environment), fed line by line while it runs, for tests that read its dumps as they come
// and interrupt it with signals.
class DriverSession {
public:
    DriverSession(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {},
                  const std::vector<std::string>& environment = {})
    {
        // A write to a game that has already died must fail, not end the test.
        signal(SIGPIPE, SIG_IGN);
        std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            for (const std::string& variable : environment)
                putenv(const_cast<char*>(variable.c_str()));
            ExecGame(std::move(args));
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        _in = in[1];
        _out = out[0];
        _err = err[0];
    }
    ~DriverSession()
    {
        if (_pid > 0 && _status == kRunning) {
            kill(_pid, SIGKILL);
            Finish();
        }
        for (int fd : {_in, _out, _err})
            if (fd >= 0)
                close(fd);
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    bool started() const { return _pid > 0; }

    // False once the game no longer reads.
    bool Send(const std::string& lines)
    {
        for (std::size_t at = 0; at < lines.size();) {
            const ssize_t n = write(_in, lines.data() + at, lines.size() - at);
            if (n <= 0)
                return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    void CloseInput()
    {
        if (_in >= 0)
            close(_in);
        _in = -1;
    }

    void Signal(int signal) { kill(_pid, signal); }

    // The next line of standard output; nullopt at its end. Gives up after a minute, so a
    // game that hangs fails the test instead of stalling it.
    std::optional<std::string> ReadLine()
    {
        while (true) {
            const auto end = _buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            pollfd ready{_out, POLLIN, 0};
            if (poll(&ready, 1, 60'000) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The next dump; nullopt when the output ends first.
    std::optional<nlohmann::json> ReadDump()
    {
        while (const auto line = ReadLine())
            if (!line->empty() && line->front() == '{')
                return nlohmann::json::parse(*line);
        return std::nullopt;
    }

    // Waits for the end: the exit status, or minus the signal that ended the game.
    int Finish()
    {
        if (_status != kRunning)
            return _status;
        CloseInput();
        // What is still unread on standard output stays for ReadLine.
        char chunk[4096];
        for (ssize_t n; (n = read(_out, chunk, sizeof chunk)) > 0;)
            _buffer.append(chunk, static_cast<std::size_t>(n));
        for (ssize_t n; (n = read(_err, chunk, sizeof chunk)) > 0;)
            _errText.append(chunk, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(_pid, &status, 0);
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
        return _status;
    }

    // Standard error, once finished.
    const std::string& err() const { return _errText; }

private:
    static constexpr int kRunning = -1001;
    pid_t _pid = -1;
    int _in = -1, _out = -1, _err = -1;
    std::string _buffer;
    std::string _errText;
    int _status = kRunning;
};
