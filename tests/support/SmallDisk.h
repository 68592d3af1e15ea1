#pragma once

#include "support/TempFolder.h"

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

// A file system of its own, `bytes` large (a tmpfs), on a fresh folder: a disk that can
// really fill up. It is mounted in a mount namespace of the calling thread's own, so only
// that thread and the programs it starts from then on see it. Making one needs root
// (CAP_SYS_ADMIN); available() says whether it could be made.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes)
    {
        // The second call keeps mounts made from here on in this namespace.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        _mounted = mount("tmpfs", _folder.path().c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (_mounted)
            umount2(_folder.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return _mounted; }
    const std::filesystem::path& path() const { return _folder.path(); }

    // Takes all the room that is left, with a file of its own.
    void FillUp() const
    {
        std::ofstream filler(_folder / "filler", std::ios::binary);
        const std::string block(4096, '\0');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }

private:
    TempFolder _folder;
    bool _mounted = false;
};
