#pragma once

#include "game/core/AbstractWaiter.h"

namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts {

class UAEventsController;

// The user-acquisition step of the loading, after the Firebase one: starts the
// events controller and is done at once.
class UAEventsWaiter final : public Modules::Core::Platform::Waiters::AbstractWaiter {
public:
    void Inject(Engine::DiContainer& container);
    int Order() const override { return 1; }

protected:
    void Execute() override;

private:
    UAEventsController* m_uaEventsController = nullptr;
};

} // namespace CustomPlugins::AdsAndAnalytics::Ads::Scripts
