#include "platform/DesktopBrowser.h"

#include "engine/Logger.h"
#include "platform/CurlLibrary.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

extern char** environ;

namespace Platform {

namespace {

// Far longer than any page the game opens; browsers themselves stop near here.
constexpr std::size_t kLongestAddress = 2048;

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

std::string DesktopBrowser::Refusal(const std::string& address)
{
    if (address.size() > kLongestAddress)
        return "longer than " + std::to_string(kLongestAddress) + " bytes";
    // A NUL would cut the argument short; the others have no place in an address either.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return "it holds a control character";
    const CurlLibrary* curl = CurlLibrary::Load();
    if (!curl)
        return "no address parser: " + CurlLibrary::error();
    const std::unique_ptr<CURLU, decltype(curl->url_cleanup)> url(curl->url(), curl->url_cleanup);
    if (!url)
        return "no memory to parse it";
    // Spaces pass as they are (the browser encodes them); user info, which can make one host read as another, never does.
    if (const CURLUcode failed = curl->url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_ALLOW_SPACE | CURLU_DISALLOW_USER))
        return curl->url_strerror(failed);
    const std::string scheme = Part(*curl, url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        return "the scheme is not http or https";
    // curl, as browsers do, reads one to three slashes after the scheme ("https:///etc/passwd" as the host "etc");
    // the address itself must name its host, right after the two.
    const std::size_t host = scheme.size() + 3;
    if (address.compare(scheme.size(), 3, "://") != 0 || host >= address.size() || address[host] == '/' ||
        Part(*curl, url.get(), CURLUPART_HOST).empty())
        return "it names no host";
    return {};
}

bool DesktopBrowser::OpenUrl(const std::string& address)
{
    if (const std::string refusal = Refusal(address); !refusal.empty()) {
        Engine::Logger::Warning("[Browser] not a web address (" + refusal + "), nothing opened: " + Engine::Logger::Quoted(address));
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
