/*
 * Runs UAEventsController::Init as a loading step and completes with success in the same call,
 * even without a controller, so this step does not hold up the loading.
 */
#include "game/analytics/ua/UAEventsWaiter.h"

#include "engine/di/DiContainer.h"
#include "game/analytics/ua/UAEventsController.h"

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

void UAEventsWaiter::Inject(Engine::DiContainer& container)
{
    AbstractWaiter::Inject(container);
    m_uaEventsController = container.Resolve<UAEventsController>();
}

void UAEventsWaiter::Execute()
{
    if (m_uaEventsController)
        m_uaEventsController->Init();
    Complete(true);
}

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
