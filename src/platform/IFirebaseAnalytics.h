#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

class JsonLinesWriter;

// Firebase's event logging. Its readiness is that of the Firebase services
// (IFirebaseServices).
class IFirebaseAnalytics {
public:
    struct Parameter {
        using Value = std::variant<std::int64_t, double, std::string>;
        std::string name;
        Value value;
    };

    virtual ~IFirebaseAnalytics() = default;

    // The desktop's: what would be sent, one JSON line each, in `logFile`.
    static std::shared_ptr<IFirebaseAnalytics> ForThisDevice(std::shared_ptr<JsonLinesWriter> writer, std::filesystem::path logFile);

    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

} // namespace Platform
