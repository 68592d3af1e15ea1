#pragma once

#include "support/NoPermissionOverride.h"

#include <filesystem>
#include <utility>

// `path` at `mode` while this lives, with root held to the permission bits too.
class ModeGuard {
public:
    // A folder that can be listed and read, not written.
    static constexpr std::filesystem::perms kReadOnlyFolder = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                              std::filesystem::perms::group_read | std::filesystem::perms::group_exec;

    ModeGuard(std::filesystem::path path, std::filesystem::perms mode)
        : _path(std::move(path)), _before(std::filesystem::status(_path).permissions())
    {
        std::filesystem::permissions(_path, mode);
    }
    ~ModeGuard() { std::filesystem::permissions(_path, _before); }
    ModeGuard(const ModeGuard&) = delete;
    ModeGuard& operator=(const ModeGuard&) = delete;

    bool holds() const { return _override.holds(); }

private:
    NoPermissionOverride _override;
    std::filesystem::path _path;
    std::filesystem::perms _before;
};
