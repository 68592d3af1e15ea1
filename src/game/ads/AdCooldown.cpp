/*
 * Pairs a frame-driven timer, which ends the wait, with a stored end time, from which the seconds
 * left are worked out.
 */
#include "game/ads/AdCooldown.h"

#include "engine/Runtime.h"
#include "engine/rx/FrameStreams.h"
#include "game/ads/AdCooldownConfig.h"

#include <algorithm>

namespace Quorvane::Core::Ads {

namespace {
double Now() { return Engine::Runtime::Current().time().time; }
} // namespace

double AdCooldown::SecondsLeft() const { return m_timer.active() ? std::max(0.0, _endsAt - Now()) : 0.0; }

void AdCooldown::StartCooldown()
{
    // Dropped first, so a restart in mid-wait cannot be completed early by the old timer.
    m_timer.Dispose();
    const float seconds = _config->Cooldown();
    if (seconds <= 0.0f) {
        _cooldownCompleted = true;
        return;
    }
    _cooldownCompleted = false;
    _endsAt = Now() + seconds;
    m_timer = Engine::Rx::FrameStreams::Timer(seconds).Subscribe([this](const Engine::Rx::Unit&) { StopCooldown(); });
}

void AdCooldown::StopCooldown()
{
    m_timer.Dispose();
    _cooldownCompleted = true;
}

} // namespace Quorvane::Core::Ads
