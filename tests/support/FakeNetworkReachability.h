#pragma once

#include "platform/INetworkReachability.h"

// A network the test switches on and off.
class FakeNetworkReachability final : public Platform::INetworkReachability {
public:
    Reachability InternetReachability() const override { return reachability; }

    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
};
