/*
 * Keeps a flag set by initialisation and a list of custom events in call order; events are
 * recorded whether or not initialisation came first.
 */
#pragma once

#include "platform/IByteBrewSdk.h"

#include <string>
#include <utility>
#include <vector>

// Records the custom events the game-analytics back-end sends.
class FakeByteBrewSdk final : public Platform::IByteBrewSdk {
public:
    void InitializeByteBrew() override { initialized = true; }
    void NewCustomEvent(const std::string& eventName, const Platform::TextMap& parameters) override { events.emplace_back(eventName, parameters); }

    bool initialized = false;
    std::vector<std::pair<std::string, Platform::TextMap>> events;
};
