#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// A program the test starts without a shell: either run to its end, or kept
// running (with its standard output readable) until the object goes.
class ChildProcess {
public:
    // Runs `args` (args[0] looked up on PATH) to its end, its output dropped; its exit status, -1 when it could not start.
    static int Run(const std::vector<std::string>& args)
    {
        ChildProcess child;
        if (!child.Spawn(args, false, true))
            return -1;
        return child.Wait();
    }

    ChildProcess() = default;
    ~ChildProcess()
    {
        Terminate();
        if (_out >= 0)
            close(_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `args`; with `captureOutput`, its standard output is readable through ReadLine.
    // `quiet` drops what it writes otherwise.
    bool Spawn(const std::vector<std::string>& args, bool captureOutput, bool quiet = false)
    {
        int pipeFds[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (quiet) {
            if (!captureOutput)
                posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        if (captureOutput) {
            if (pipe2(pipeFds, O_CLOEXEC) != 0)
                return false;
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        }
        std::vector<char*> argv;
        std::vector<std::string> copies = args;
        for (auto& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int result = posix_spawnp(&_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (captureOutput) {
            close(pipeFds[1]);
            _out = pipeFds[0];
        }
        if (result != 0)
            _pid = -1;
        return result == 0;
    }

    // One line of the child's output, without its line break; empty at the end.
    std::string ReadLine()
    {
        std::string line;
        char c = 0;
        while (_out >= 0 && read(_out, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    // Asks it to end (SIGTERM) and waits for it.
    void Terminate()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            Wait();
        }
    }

    int Wait()
    {
        int status = 0;
        if (_pid > 0 && waitpid(_pid, &status, 0) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }

private:
    pid_t _pid = -1;
    int _out = -1;
};
