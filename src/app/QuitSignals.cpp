#include "app/QuitSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <poll.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t received = 0;
// A byte written here wakes Wait: "q" from the handler, "r" from Release.
int wakePipe[2] = {-1, -1};

void OnQuitSignal(int)
{
    const int saved = errno;
    received = 1;
    if (wakePipe[1] >= 0 && write(wakePipe[1], "q", 1) < 0) {
        // A full pipe already holds a wake-up.
    }
    errno = saved;
}

} // namespace

void QuitSignals::Install()
{
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool QuitSignals::Received() { return received != 0; }

bool QuitSignals::Wait()
{
    if (wakePipe[0] < 0)
        return false;
    // Both ends are non-blocking (the handler must never block), so the wait is poll's.
    for (;;) {
        char byte = 0;
        if (read(wakePipe[0], &byte, 1) == 1)
            return byte == 'q' || Received();
        if (errno != EAGAIN && errno != EINTR)
            return Received();
        pollfd readable{wakePipe[0], POLLIN, 0};
        poll(&readable, 1, -1);
    }
}

void QuitSignals::Release()
{
    if (wakePipe[1] >= 0 && write(wakePipe[1], "r", 1) < 0) {
        // A full pipe already holds a wake-up.
    }
}
