#pragma once

#include "support/NoPermissionOverride.h"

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
#include <string_view>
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

// The game's command line and environment, made before fork: a child of a test with threads
// of its own must not allocate before exec (another thread may have held the allocator's lock
// at the fork, and the child would wait for it forever), so it only calls Exec.
class GameExec {
public:
    // `args` after the game's name; `environment` changes the test's own: "NAME=VALUE" sets, "NAME" removes.
    explicit GameExec(std::vector<std::string> args, const std::vector<std::string>& environment = {})
        : _args(std::move(args))
    {
        _args.insert(_args.begin(), GameBinary().string());
        for (char** variable = environ; *variable; ++variable)
            _environment.emplace_back(*variable);
        // In order, so that a later change of a name wins.
        for (const std::string& change : environment) {
            const std::string_view name = std::string_view(change).substr(0, change.find('='));
            std::erase_if(_environment, [name](const std::string& variable) {
                return variable.starts_with(name) && variable.size() > name.size() && variable[name.size()] == '=';
            });
            if (change.size() > name.size())
                _environment.push_back(change);
        }
        for (std::string& arg : _args)
            _argv.push_back(arg.data());
        _argv.push_back(nullptr);
        for (std::string& variable : _environment)
            _envp.push_back(variable.data());
        _envp.push_back(nullptr);
    }
    GameExec(const GameExec&) = delete; // the pointers are into its own strings
    GameExec& operator=(const GameExec&) = delete;

    // In the forked child: becomes the game, held to the permissions its thread was held to.
    [[noreturn]] void Exec() const
    {
        NoPermissionOverride::KeepForProgram();
        execve(_argv[0], _argv.data(), _envp.data());
        _exit(127);
    }

private:
    std::vector<std::string> _args;
    std::vector<std::string> _environment;
    std::vector<char*> _argv;
    std::vector<char*> _envp;
};

// The game as a child process, its standard streams on pipes.
struct GameChild {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

// Starts the game headless on `--script -` with `extra` after it (and `environment`
// added to its environment).
inline GameChild SpawnHeadless(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
                               const std::vector<std::string>& environment = {})
{
    std::vector<std::string> args = {"--headless", "--data-dir", dataDir.string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    const GameExec game(std::move(args), environment);
    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        return {};
    GameChild child;
    child.pid = fork();
    if (child.pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            close(fd);
        game.Exec();
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    child.in = in[1];
    child.out = out[0];
    child.err = err[0];
    return child;
}

// Reads what the game wrote next on either output, so that neither pipe fills and
// stops it; an output that ends is closed and set to -1. False when neither had
// anything within `timeoutMs`, or both have ended.
inline bool ReadEither(int& out, std::string& outText, int& err, std::string& errText, int timeoutMs)
{
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    if ((out < 0 && err < 0) || poll(fds, 2, timeoutMs) <= 0)
        return false;
    std::pair<int*, std::string*> streams[2] = {{&out, &outText}, {&err, &errText}};
    for (int i = 0; i < 2; ++i) {
        if (*streams[i].first < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char chunk[4096];
        const ssize_t n = read(*streams[i].first, chunk, sizeof chunk);
        if (n > 0) {
            streams[i].second->append(chunk, static_cast<std::size_t>(n));
        } else {
            close(*streams[i].first);
            *streams[i].first = -1;
        }
    }
    return true;
}

// Starts `glyphica --headless --data-dir DATA --script -` plus `extra`, feeds
// `script` on standard input and waits for the end. A game silent for two
// minutes is taken to hang: it is killed, and the run says so.
inline DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                           const std::vector<std::string>& extra = {})
{
    GameChild child = SpawnHeadless(dataDir, extra);
    if (child.pid <= 0)
        return {};
    // The script is small, well under a pipe's buffer, so writing it all first cannot block.
    const ssize_t written = write(child.in, script.data(), script.size());
    (void)written;
    close(child.in);

    DriverRun run;
    while (child.out >= 0 || child.err >= 0)
        if (!ReadEither(child.out, run.out, child.err, run.err, 120'000)) {
            kill(child.pid, SIGKILL);
            run.err += "\n(the game wrote nothing for two minutes and was killed)\n";
            break;
        }
    for (int fd : {child.out, child.err})
        if (fd >= 0)
            close(fd);
    int status = 0;
    waitpid(child.pid, &status, 0);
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
        const GameChild child = SpawnHeadless(dataDir, extra, environment);
        _pid = child.pid;
        _in = child.in;
        _out = child.out;
        _err = child.err;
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
    pid_t pid() const { return _pid; }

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
            if (_out < 0 || !ReadEither(_out, _buffer, _err, _errText, 60'000))
                return std::nullopt;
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
        while (ReadEither(_out, _buffer, _err, _errText, -1)) {
        }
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
