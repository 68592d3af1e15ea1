#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Ads::Data {

// The attribution's conversion data, for whoever wants the campaign a player
// came from.
class ConversionData {
public:
    static constexpr const char* MediaSourceParam = "media_source";

    // Keeps the map; a "restricted" media source reads as "facebook ads".
    void Init(nlohmann::json dictionary);
    // The media source's text, empty when there is none.
    std::string MediaSource() const;

private:
    nlohmann::json m_conversionDataDictionary = nlohmann::json::object();
};

} // namespace Ads::Data
