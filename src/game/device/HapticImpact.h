/*
 * Names the three impact strengths that HapticPlugin::Impact() accepts.
 */
#pragma once

namespace ImpulseVibrations {

enum class HapticImpact { Light = 0, Medium = 1, Heavy = 2 };

} // namespace ImpulseVibrations
