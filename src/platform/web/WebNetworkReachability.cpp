/*
 * Each call asks the browser's navigator.onLine: only a definite false is NotReachable, and
 * anything else counts as a local network, which does not promise that a server answers.
 */
#include "platform/web/WebNetworkReachability.h"

#include <emscripten.h>

namespace Platform {

namespace {
// clang-format off
EM_JS(int, glyphica_online, (), { return navigator.onLine === false ? 0 : 1; });
// clang-format on
} // namespace

std::shared_ptr<INetworkReachability> INetworkReachability::ForThisDevice() { return std::make_shared<WebNetworkReachability>(); }

INetworkReachability::Reachability WebNetworkReachability::InternetReachability() const
{
    return glyphica_online() ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

} // namespace Platform
