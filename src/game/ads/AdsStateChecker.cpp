/*
 * Answers whether a rewarded video may be asked for now. GetCantShow finds the first reason
 * against it, and IsAdsAvailable turns that into yes or no, reporting only a missing video as a
 * failed show. Initialize looks up the ad core; the showing flag and the time of the last callback
 * close and reopen the guard.
 */
#include "game/ads/AdsStateChecker.h"

#include "engine/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/ads/AbstractAdManager.h"

namespace Quorvane::Core::Ads {

namespace {
double RealTimeSinceStartup() { return Engine::Runtime::Current().time().realtimeSinceStartup; }
} // namespace

void AdsStateChecker::Initialize()
{
    if (_container)
        m_ads = _container->TryResolve<IAds>();
}

CantShowReason AdsStateChecker::GetCantShow() const
{
    if (_isUnderShowing)
        return CantShowReason::UnderShowing;
    if (!m_ads || !m_ads->IsRewardedVideoAvailable())
        return CantShowReason::NotAvailable;
    // A callback at 12.0 s refuses requests up to and including 12.5 s; the initial -1 gives -0.5,
    // so the first request is not held back.
    if (RealTimeSinceStartup() <= _lastShowingTime + kSettlingSeconds)
        return CantShowReason::Timer;
    return CantShowReason::None;
}

bool AdsStateChecker::IsAdsAvailable(const std::string& placement)
{
    switch (GetCantShow()) {
    case CantShowReason::None:
        return true;
    case CantShowReason::NotAvailable:
        if (auto* manager = dynamic_cast<AbstractAdManager*>(m_ads))
            manager->OnAdFailedEvent(AbstractAdManager::kRewardedFailEvent, AbstractAdManager::kRewardedNotReady, placement);
        ShowErrorNotAvailable();
        return false;
    case CantShowReason::UnderShowing:
    case CantShowReason::Timer:
        break;
    }
    return false;
}

void AdsStateChecker::RewardVideoCallback()
{
    _isUnderShowing = false;
    _lastShowingTime = RealTimeSinceStartup();
}

} // namespace Quorvane::Core::Ads
