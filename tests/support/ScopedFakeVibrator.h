#pragma once

#include "game/device/AndroidVibrator.h"
#include "support/FakeVibrator.h"

#include <memory>

// Hands a FakeVibrator to the vibration layer for as long as this lives.
class ScopedFakeVibrator {
public:
    ScopedFakeVibrator()
    {
        auto owned = std::make_unique<FakeVibrator>();
        _device = owned.get();
        ImpulseVibrations::AndroidVibrator::UseServices(std::move(owned));
    }
    ~ScopedFakeVibrator() { ImpulseVibrations::AndroidVibrator::UseServices(nullptr); }
    ScopedFakeVibrator(const ScopedFakeVibrator&) = delete;
    ScopedFakeVibrator& operator=(const ScopedFakeVibrator&) = delete;

    FakeVibrator& device() const { return *_device; }

private:
    FakeVibrator* _device = nullptr;
};
