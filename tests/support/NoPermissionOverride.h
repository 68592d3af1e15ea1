#pragma once

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root reads and writes whatever the permission bits say, so a read-only folder or a
// mode-000 file stops nobody when the tests run as root (as CI does). While this lives,
// the calling thread gives up that override (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH
// leave its effective set; they stay permitted and come back at the end), so permissions
// refuse it as they refuse anyone else, and so do programs it starts meanwhile
// (KeepForProgram). Other users have nothing to give up.
class NoPermissionOverride {
public:
    NoPermissionOverride()
    {
        if (syscall(SYS_capget, &_header, _saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {_saved[0], _saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        _dropped = syscall(SYS_capset, &_header, reduced) == 0;
    }
    ~NoPermissionOverride()
    {
        if (_dropped)
            syscall(SYS_capset, &_header, _saved);
    }
    NoPermissionOverride(const NoPermissionOverride&) = delete;
    NoPermissionOverride& operator=(const NoPermissionOverride&) = delete;

    // False when the override could not be given up (permission tests cannot hold then).
    bool holds() const { return _dropped || geteuid() != 0; }

    // In a child forked to become another program: when its thread had given the override
    // up, it leaves the bounding set as well, since starting a program hands root every
    // capability of that set again.
    static void KeepForProgram()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct current[2]{};
        if (syscall(SYS_capget, &header, current) != 0 || (current[0].effective & (1u << CAP_DAC_OVERRIDE)) != 0)
            return;
        prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
    }

private:
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
    bool _dropped = false;
};
