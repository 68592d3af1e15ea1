#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

// A forked child that reports 32-bit values through a pipe until the test kills
// it with SIGKILL: for checking what survives a writer killed at any instant.
class ReportingChild {
public:
    ReportingChild() = default;
    ReportingChild(const ReportingChild&) = delete;
    ReportingChild& operator=(const ReportingChild&) = delete;
    ~ReportingChild()
    {
        Kill();
        if (_fd >= 0)
            close(_fd);
    }

    // Forks; the child runs `body(reportFd)`, which must end the process itself.
    // Fatal failures: wrap the call in ASSERT_NO_FATAL_FAILURE.
    template <class Body> void Start(Body body)
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        _pid = fork();
        ASSERT_GE(_pid, 0);
        if (_pid == 0) {
            close(pipeFds[0]);
            body(pipeFds[1]);
            _exit(0);
        }
        close(pipeFds[1]);
        _fd = pipeFds[0];
    }

    // Waits up to `timeout` for the child's first report.
    bool WaitForReport(std::chrono::milliseconds timeout)
    {
        pollfd entry{_fd, POLLIN, 0};
        return poll(&entry, 1, static_cast<int>(timeout.count())) == 1;
    }

    // Kills the child and waits for it; the wait status.
    int Kill()
    {
        int status = 0;
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
            _pid = -1;
        }
        return status;
    }

    // After Kill: the last value the child reported, or `previous` when it reported none.
    std::int32_t LastReported(std::int32_t previous)
    {
        fcntl(_fd, F_SETFL, O_NONBLOCK);
        std::int32_t value = 0;
        while (read(_fd, &value, sizeof value) == sizeof value)
            previous = value;
        return previous;
    }

private:
    pid_t _pid = -1;
    int _fd = -1;
};
