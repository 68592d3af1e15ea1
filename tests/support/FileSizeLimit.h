#pragma once

#include <sys/resource.h>

#include <csignal>

// A full disk, made without root: while this lives, no file of the process may grow past
// `bytes` (RLIMIT_FSIZE). The kernel then refuses every write that would grow a file, as a
// full file system does (EFBIG where a full disk says ENOSPC; SQLite meets both in the same
// write and reports "disk I/O error"). SIGXFSZ is ignored so the refusal comes back as an
// error instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_previous);
        rlimit limit = _previous;
        limit.rlim_cur = bytes;
        _active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return _active; }

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = SIG_DFL;
    bool _active = false;
};
