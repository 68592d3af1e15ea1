#pragma once

#include <optional>
#include <string>
#include <string_view>

// A language table that labels read their texts from by key.
class ILanguageManager {
public:
    virtual ~ILanguageManager() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    // nullopt when the table holds no text for the key.
    virtual std::optional<std::string> GetTextValue(std::string_view key) const = 0;
};
