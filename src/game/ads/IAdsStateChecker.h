#pragma once

#include <string>

namespace Quorvane::Core::Ads {

// The guard that keeps two rewarded videos from being asked for at once.
class IAdsStateChecker {
public:
    virtual ~IAdsStateChecker() = default;

    virtual void SetIsUnderShowing(bool underShowing) = 0;
    virtual bool IsAdsAvailable(const std::string& placement) = 0;
    // A rewarded video's callback ran: the guard opens after a short settling time.
    virtual void RewardVideoCallback() = 0;
};

} // namespace Quorvane::Core::Ads
