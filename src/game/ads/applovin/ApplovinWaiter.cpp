#include "game/ads/applovin/ApplovinWaiter.h"

#include "engine/di/DiContainer.h"
#include "game/ads/applovin/ApplovinAdManager.h"
#include "game/ads/applovin/models/RoasCacheModel.h"

namespace Quorvane::Ads::Applovin {

void ApplovinWaiter::Inject(Engine::DiContainer& container)
{
    AbstractWaiter::Inject(container);
    m_applovinAdManager = container.Resolve<ApplovinAdManager>();
    m_roasCacheModel = container.Resolve<Models::RoasCacheModel>();
}

void ApplovinWaiter::Execute()
{
    if (m_applovinAdManager)
        m_applovinAdManager->InitializeSdk();
    // The storage answers at once, so the model is loaded when Load returns.
    if (m_roasCacheModel)
        m_roasCacheModel->Load();
    Complete(true);
}

} // namespace Quorvane::Ads::Applovin
