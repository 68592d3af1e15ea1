#pragma once

#include "engine/di/IInitializable.h"
#include "engine/di/InterfaceList.h"
#include "game/ads/CantShowReason.h"
#include "game/ads/IAdsStateChecker.h"

namespace Engine {
class DiContainer;
}

namespace Quorvane::Core::Ads {

class IAds;

// Refuses a rewarded request while one is being shown, while no video is
// loaded (reported as a failed show), and for half a second of real time
// after the last rewarded callback. It guards the ad core, which holds it in
// turn: the two are made first and connected when the container initialises.
class AdsStateChecker : public IAdsStateChecker, public Engine::IInitializable {
public:
    using Interfaces = Engine::InterfaceList<IAdsStateChecker, Engine::IInitializable>;
    static constexpr double kSettlingSeconds = 0.5;

    void Inject(Engine::DiContainer& container) { _container = &container; }
    void Initialize() override;

    bool IsUnderShowing() const { return _isUnderShowing; }
    void SetIsUnderShowing(bool underShowing) override { _isUnderShowing = underShowing; }
    bool IsAdsAvailable(const std::string& placement) override;
    void RewardVideoCallback() override;

    CantShowReason GetCantShow() const;
    // Real time since start-up of the last rewarded callback; -1 before the first.
    double LastShowingTime() const { return _lastShowingTime; }

protected:
    // Told when no video is loaded; nothing here.
    virtual void ShowErrorNotAvailable() {}

private:
    Engine::DiContainer* _container = nullptr;
    IAds* m_ads = nullptr;
    bool _isUnderShowing = false;
    double _lastShowingTime = -1;
};

} // namespace Quorvane::Core::Ads
