/*
 * Opens the folder and takes a non-blocking exclusive flock on its descriptor, which the returned
 * object owns until its destructor closes it.
 */
#include "engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Engine {

FolderLock FolderLock::Take(const std::filesystem::path& folder)
{
    FolderLock lock;
    lock._fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock._fd >= 0 && flock(lock._fd, LOCK_EX | LOCK_NB) == 0) {
        lock._state = State::Held;
        return lock;
    }
    // Saved at once, since later library calls may overwrite errno; it holds the reason from
    // whichever of open and flock failed.
    const int error = errno;
    lock._state = error == EWOULDBLOCK ? State::InUse : State::Unavailable;
    lock._why = std::strerror(error);
    return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _state(other._state), _why(std::move(other._why))
{
}

FolderLock::~FolderLock()
{
    if (_fd >= 0)
        close(_fd);
}

} // namespace Engine
