#pragma once

#include "engine/rx/IDisposable.h"

namespace Quorvane::Core::Ads {

class AdCooldownConfig;

// The running state of one cooldown. A fresh one is not completed and waits
// for nothing until it is first restarted; restarting begins a full waiting
// period (none for a cooldown of 0), stopping ends it at once.
class AdCooldown {
public:
    explicit AdCooldown(const AdCooldownConfig& config) : _config(&config) {}

    const AdCooldownConfig& Config() const { return *_config; }
    bool CooldownCompleted() const { return _cooldownCompleted; }
    // Seconds until the running wait ends; 0 when none runs.
    double SecondsLeft() const;

    void StartCooldown();
    void StopCooldown();

private:
    const AdCooldownConfig* _config;
    bool _cooldownCompleted = false;
    Engine::Rx::Subscription m_timer;
    double _endsAt = 0;
};

} // namespace Quorvane::Core::Ads
