/*
 * Answers reachability from an atomic flag first and asks the wrapped device, if there is one,
 * only while that flag is clear.
 */
#include "platform/NetworkSwitch.h"

namespace Platform {

NetworkSwitch::NetworkSwitch(std::shared_ptr<INetworkReachability> device, bool offline) : _device(std::move(device)), _offline(offline) {}

INetworkReachability::Reachability NetworkSwitch::InternetReachability() const
{
    if (_offline)
        return Reachability::NotReachable;
    return _device ? _device->InternetReachability() : Reachability::ReachableViaLocalAreaNetwork;
}

} // namespace Platform
