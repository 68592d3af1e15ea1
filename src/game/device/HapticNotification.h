/*
 * Names the three outcomes that HapticPlugin::Notification() can signal.
 */
#pragma once

namespace ImpulseVibrations {

enum class HapticNotification { Success = 0, Warning = 1, Error = 2 };

} // namespace ImpulseVibrations
