#pragma once

#include "platform/TextMap.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

class JsonLinesWriter;

// The game-analytics SDK's custom events.
class IByteBrewSdk {
public:
    virtual ~IByteBrewSdk() = default;

    // The desktop's: what would be sent, one JSON line each, in `logFile`.
    static std::shared_ptr<IByteBrewSdk> ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    virtual void InitializeByteBrew() = 0;
    virtual void NewCustomEvent(const std::string& eventName, const TextMap& parameters) = 0;
};

} // namespace Platform
