#pragma once

#include "platform/IFirebaseAnalytics.h"

namespace Platform {

// No Firebase SDK runs on the desktop: each event it would send, with its
// typed parameters, becomes one JSON line of its log. With collection
// switched off nothing is written, as the SDK would send nothing.
class DesktopFirebaseAnalytics final : public IFirebaseAnalytics {
public:
    DesktopFirebaseAnalytics(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

private:
    std::shared_ptr<JsonLinesWriter> _writer;
    std::filesystem::path _logFile;
    bool _collectionEnabled = true;
};

} // namespace Platform
