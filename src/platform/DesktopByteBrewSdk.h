#pragma once

#include "platform/IByteBrewSdk.h"

namespace Platform {

// No ByteBrew SDK runs on the desktop: each custom event it would send becomes
// one JSON line of its log.
class DesktopByteBrewSdk final : public IByteBrewSdk {
public:
    DesktopByteBrewSdk(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    void InitializeByteBrew() override;
    void NewCustomEvent(const std::string& eventName, const TextMap& parameters) override;

private:
    std::shared_ptr<JsonLinesWriter> _writer;
    std::filesystem::path _logFile;
};

} // namespace Platform
