#include "platform/DesktopBrowser.h"

#include "engine/Logger.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform {

std::shared_ptr<IBrowser> IBrowser::ForThisDevice() { return std::make_shared<DesktopBrowser>(); }

bool DesktopBrowser::OpenUrl(const std::string& address)
{
    if (!IsWebAddress(address)) {
        Engine::Logger::Warning("[Browser] not a web address, nothing opened: " + address);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        Engine::Logger::Warning("[Browser] xdg-open could not start: " + std::string(std::strerror(failed)));
        return false;
    }
    // Some desktops keep xdg-open running as long as the browser: it is reaped aside, never waited for here.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace Platform
