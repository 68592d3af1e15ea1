/*
 * Forks a child that runs the body and writes its string into a pipe, while the parent gathers
 * bytes until the pipe closes or the deadline passes. A closed pipe alone does not mean success:
 * the exit status, read once the child is reaped, decides whether the gathered text is handed
 * back.
 */
#include "app/IsolatedCall.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The whole of `text` into `fd`; false when the reader has gone.
bool WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // A pipe may take just part of the text in one call, so the loop goes on from the first
        // byte not yet taken.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> IsolatedCall::Run(const std::function<std::string()>& body,
                                             std::chrono::milliseconds timeout, std::string& error)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    std::fflush(nullptr); // or the child may write out the parent's pending output a second time
    const pid_t child = fork();
    if (child < 0) {
        error = std::string("no child process: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);
        const bool written = WriteAll(fds[1], body());
        _exit(written ? 0 : 1); // no exit handlers: they belong to the parent
    }
    // While the parent still held this write end, read would not report end of file after the
    // child's exit and the loop would run into the timeout.
    close(fds[1]);

    std::string answer;
    bool ended = false; // the child closed its end: it answered, or died
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended) {
        // Recomputed on each pass, so the timeout bounds the whole exchange and not each chunk.
        // Less than a millisecond left truncates to 0 and counts as timed out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry{fds[0], POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&entry, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            error = "no answer within " + std::to_string(timeout.count()) + " ms";
            break;
        }
        char buffer[4096];
        const ssize_t n = ready < 0 ? -1 : read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::string("cannot read the answer: ") + std::strerror(errno);
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(n));
        ended = n == 0;
    }
    close(fds[0]);
    // The kill has to come before waitpid, which would otherwise block for as long as the body
    // runs.
    if (!ended)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = WIFSIGNALED(status) ? "the child died of signal " + std::to_string(WTERMSIG(status))
                                    : "the child failed with status " + std::to_string(WEXITSTATUS(status));
        return std::nullopt;
    }
    return answer;
}
