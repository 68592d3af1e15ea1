#include "platform/DesktopBrowser.h"

#include "engine/Logger.h"
#include "platform/CurlLibrary.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

// One part of a parsed address, as curl gives it; empty when it has none.
std::string Part(const CurlLibrary& curl, CURLU* url, CURLUPart part)
{
    char* text = nullptr;
    if (curl.url_get(url, part, &text, 0) != CURLUE_OK || !text)
        return {};
    std::string copy(text);
    curl.free(text);
    return copy;
}

} // namespace

std::shared_ptr<IBrowser> IBrowser::ForThisDevice() { return std::make_shared<DesktopBrowser>(); }

IBrowser::ParsedAddress IBrowser::Parse(const std::string& address)
{
    const CurlLibrary* curl = CurlLibrary::Load();
    if (!curl)
        return {"no address parser: " + CurlLibrary::error(), {}, {}};
    const std::unique_ptr<CURLU, decltype(curl->url_cleanup)> url(curl->url(), curl->url_cleanup);
    if (!url)
        return {"no memory to parse it", {}, {}};
    // Spaces pass as they are (the browser encodes them).
    if (const CURLUcode failed = curl->url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_ALLOW_SPACE))
        return {curl->url_strerror(failed), {}, {}};
    return {{}, Part(*curl, url.get(), CURLUPART_SCHEME), Part(*curl, url.get(), CURLUPART_HOST)};
}

bool DesktopBrowser::OpenUrl(const std::string& address)
{
    if (!IsWebAddress(address))
        return false;
    std::string program = kProgram;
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
