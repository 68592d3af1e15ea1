#pragma once

#include "engine/Runtime.h"
#include "game/device/AndroidVibrator.h"
#include "support/FakeVibrator.h"

#include <memory>

// Hands `runtime`'s vibration layer a FakeVibrator, which lives as long as the runtime.
inline FakeVibrator& InstallFakeVibrator(Engine::Runtime& runtime)
{
    auto owned = std::make_unique<FakeVibrator>();
    FakeVibrator& device = *owned;
    ImpulseVibrations::AndroidVibrator::UseServices(runtime, std::move(owned));
    return device;
}
