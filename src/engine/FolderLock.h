#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// One running copy per folder: an advisory lock on the folder itself, held while
// this lives and released by the system however the process ends. It needs no
// file of its own, so a read-only folder can be locked too; programs the holder
// starts do not inherit it.
class FolderLock {
public:
    enum class State {
        Held,
        InUse,       // another process holds it
        Unavailable, // the folder cannot be locked (why() says why)
    };

    static FolderLock Take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    ~FolderLock();

    State state() const { return _state; }
    const std::string& why() const { return _why; }

private:
    FolderLock() = default;

    int _fd = -1;
    State _state = State::Unavailable;
    std::string _why;
};

} // namespace Engine
