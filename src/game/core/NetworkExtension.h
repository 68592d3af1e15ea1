#pragma once

#include "engine/rx/Observable.h"

#include <functional>
#include <string>

namespace Quorvane::Core::Utils {

// Can the device reach the internet? One GET of a web page answers: yes when
// any response that is not an HTTP error comes back within the probe's
// time-out. The request runs off the main thread; the answer arrives on it.
class NetworkExtension {
public:
    // The probe page (NetworkCheckSettings).
    static std::string GoogleUrl();

    // `action(true)` when the page answered without an HTTP error, `action(false)` otherwise.
    static void CheckInternetConnection(std::function<void(bool)> action, const std::string& url);
    // The same answer as a one-shot stream; each subscription makes its own request.
    static Engine::Rx::Observable<bool> CheckInternetConnectionAsync(const std::string& url);
};

} // namespace Quorvane::Core::Utils
