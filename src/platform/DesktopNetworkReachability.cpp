/*
 * Judges reachability from the state of the local interfaces, without sending anything.
 * InternetReachability serves a kept answer and calls Query once it has aged; the mutable members
 * behind it are guarded by the mutex.
 */
#include "platform/DesktopNetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace Platform {

namespace {
constexpr std::chrono::seconds kKeptFor{1};

bool IsUsableAddress(const sockaddr* address)
{
    if (!address)
        return false;
    if (address->sa_family == AF_INET)
        return true;
    if (address->sa_family != AF_INET6)
        return false;
    // An IPv6 link-local address alone reaches nothing beyond the cable.
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
    return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}
} // namespace

std::shared_ptr<INetworkReachability> INetworkReachability::ForThisDevice() { return std::make_shared<DesktopNetworkReachability>(); }

INetworkReachability::Reachability DesktopNetworkReachability::InternetReachability() const
{
    std::lock_guard lock(_mutex);
    const auto now = std::chrono::steady_clock::now();
    // Asked at 10.0 s, a call at 10.9 s gets the kept answer and one at 11.0 s asks again. The
    // lock stays held during Query, so callers arriving together share one answer.
    if (!_known || now - _asked >= kKeptFor) {
        _last = Query();
        _asked = now;
        _known = true;
    }
    return _last;
}

INetworkReachability::Reachability DesktopNetworkReachability::Query()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return Reachability::NotReachable;
    bool reachable = false;
    // One usable address is enough, so the walk stops there; IsUsableAddress turns down entries
    // without an address.
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK) && IsUsableAddress(entry->ifa_addr);
    }
    freeifaddrs(interfaces);
    return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

} // namespace Platform
