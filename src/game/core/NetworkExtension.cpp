/*
 * Decides whether the device is online from the reply to one web request. The callback form does
 * the work: the offline switch or an empty url gives false with no request sent. The stream form
 * wraps it and repeats the check for each subscriber.
 */
#include "game/core/NetworkExtension.h"

#include "engine/Logger.h"
#include "engine/di/DiContainer.h"
#include "game/core/NetworkCheckSettings.h"
#include "platform/HttpService.h"
#include "platform/NetworkSwitch.h"

#include <chrono>

namespace Quorvane::Core::Utils {

std::string NetworkExtension::GoogleUrl() { return NetworkCheckSettings::Instance().probeAddress(); }

void NetworkExtension::CheckInternetConnection(std::function<void(bool)> action, const std::string& url)
{
    // Switched off the network: nothing is asked.
    Engine::DiContainer* container = Engine::DiContainer::Application();
    // Here and in the next early exit the callback runs before this function returns, so callers
    // must be ready for an answer during the call.
    if (const auto* network = container ? container->TryResolve<Platform::NetworkSwitch>() : nullptr; network && network->offline()) {
        if (action)
            action(false);
        return;
    }
    // http is null for an empty url or when Of() gives none; only the empty url is logged here.
    Platform::HttpService* http = url.empty() ? nullptr : Platform::HttpService::Of();
    if (!http) {
        if (url.empty())
            Engine::Logger::Warning("[NetworkExtension] No probe address: the device counts as offline");
        if (action)
            action(false);
        return;
    }
    Platform::HttpRequest request;
    request.url = url;
    request.followRedirects = true;
    // Our own bound: a page that never answers must not leave the check waiting for good.
    request.timeout = std::chrono::milliseconds(static_cast<long long>(NetworkCheckSettings::Instance().timeoutSeconds() * 1000.0f));
    http->Send(std::move(request), [action = std::move(action)](const Platform::HttpResponse& response) {
        if (action)
            action(response.ok());
    });
}

Engine::Rx::Observable<bool> NetworkExtension::CheckInternetConnectionAsync(const std::string& url)
{
    // The url is captured by value because a subscription can come after the caller's string is
    // gone.
    return Engine::Rx::Observable<bool>([url](const Engine::Rx::ObserverPtr<bool>& down) {
        CheckInternetConnection(
            [down](bool reachable) {
                down->OnNext(reachable);
                down->OnCompleted();
            },
            url);
    });
}

} // namespace Quorvane::Core::Utils
