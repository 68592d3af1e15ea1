#pragma once

#include "engine/ComponentOf.h"
#include "game/analytics/core/AnalyticsManager.h"

namespace Platform {
class IByteBrewSdk;
}

namespace Quorvane::Core::Platform::Analytics {

// The game-analytics service's back-end: its SDK starts with the back-end and
// is always ready; values go as text.
class ByteBrewAnalyticsManager final : public Engine::ComponentOf<ByteBrewAnalyticsManager, AnalyticsManager> {
public:
    AnalyticsType GetAnalyticsType() const override { return AnalyticsType::ByteBrew; }
    bool IsInitialized() const override { return true; }

    void Inject(Engine::DiContainer& container) override;
    void Awake() override;

protected:
    void SendEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    ::Platform::IByteBrewSdk* _sdk = nullptr;
};

} // namespace Quorvane::Core::Platform::Analytics
