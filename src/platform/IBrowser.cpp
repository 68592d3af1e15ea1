#include "platform/IBrowser.h"

#include "engine/Logger.h"

#include <algorithm>
#include <string_view>

namespace Platform {

namespace {

// Far longer than any page the game opens; browsers themselves stop near here.
constexpr std::size_t kLongestAddress = 2048;

} // namespace

bool IBrowser::IsWebAddress(const std::string& address)
{
    const std::string refusal = Refusal(address);
    if (!refusal.empty())
        Engine::Logger::Warning("[Browser] not a web address (" + refusal + "), nothing opened: " + Engine::Logger::Quoted(address));
    return refusal.empty();
}

std::string IBrowser::Refusal(const std::string& address)
{
    if (address.size() > kLongestAddress)
        return "longer than " + std::to_string(kLongestAddress) + " bytes";
    // A NUL would cut the address short; the others have no place in an address either.
    if (std::any_of(address.begin(), address.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return "it holds a control character";
    const ParsedAddress parsed = Parse(address);
    if (!parsed.error.empty())
        return parsed.error;
    if (parsed.scheme != "http" && parsed.scheme != "https")
        return "the scheme is not http or https";
    // The parsers, as browsers do, read one to three slashes after the scheme ("https:///etc/passwd"
    // as the host "etc"), or none; the address itself must name its host, right after the two.
    const std::size_t host = parsed.scheme.size() + 3;
    if (address.compare(parsed.scheme.size(), 3, "://") != 0 || host >= address.size() || address[host] == '/' || parsed.host.empty())
        return "it names no host";
    // User info, which can make one host read as another ("https://a.org@b.org/"), is the only
    // "@" an address may have before its path, query or fragment.
    const std::string_view authority = std::string_view(address).substr(host, address.find_first_of("/?#", host) - host);
    if (authority.find('@') != std::string_view::npos)
        return "it holds user info";
    return {};
}

} // namespace Platform
