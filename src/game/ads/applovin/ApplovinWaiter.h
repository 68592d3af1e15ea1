#pragma once

#include "game/core/AbstractWaiter.h"

namespace Quorvane::Ads::Applovin {

class ApplovinAdManager;
namespace Models {
class RoasCacheModel;
}

// The advertising step of the loading, after the user-acquisition one: starts
// the mediation SDK and loads the revenue cache. It does not wait for the SDK.
class ApplovinWaiter final : public Modules::Core::Platform::Waiters::AbstractWaiter {
public:
    void Inject(Engine::DiContainer& container);
    int Order() const override { return 2; }

protected:
    void Execute() override;

private:
    ApplovinAdManager* m_applovinAdManager = nullptr;
    Models::RoasCacheModel* m_roasCacheModel = nullptr;
};

} // namespace Quorvane::Ads::Applovin
