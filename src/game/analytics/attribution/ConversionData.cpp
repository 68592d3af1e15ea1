/*
 * Holds the attribution answer as a JSON object, rewriting a "restricted" media source once in
 * Init so that MediaSource returns the replacement.
 */
#include "game/analytics/attribution/ConversionData.h"

#include "engine/Logger.h"

namespace Ads::Data {

void ConversionData::Init(nlohmann::json dictionary)
{
    // Anything but an object, null included, becomes an empty one, so the lookups by name stay
    // valid.
    m_conversionDataDictionary = dictionary.is_object() ? std::move(dictionary) : nlohmann::json::object();
    const auto found = m_conversionDataDictionary.find(MediaSourceParam);
    if (found != m_conversionDataDictionary.end() && *found == "restricted") {
        *found = "facebook ads";
        Engine::Logger::Info("Appsflyer media_source param value set as \"facebook ads\" instead \"restricted\"");
    }
}

std::string ConversionData::MediaSource() const
{
    const auto found = m_conversionDataDictionary.find(MediaSourceParam);
    if (found == m_conversionDataDictionary.end() || found->is_null())
        return {};
    // Dumping a string would add quotes; other values become their JSON text, so 5 gives "5".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace Ads::Data
