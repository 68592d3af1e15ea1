/*
 * Converts the revenue cache to and from JSON, passing the amount through text in both directions
 * to preserve its decimal digits. Fields absent from the JSON leave the target's values unchanged,
 * and an unusable amount throws, so callers must expect an exception.
 */
#include "game/ads/applovin/models/RoasCacheStorage.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorvane::Ads::Applovin::Models {

using Quorvane::Core::Platform::Analytics::Decimal;

void to_json(nlohmann::ordered_json& json, const RoasCacheStorage& storage)
{
    json = nlohmann::ordered_json::object();
    json["EventsCount"] = storage.EventsCount;
    // Parsing the digits keeps them exactly: a JSON number, not a text.
    json["RevenueValue"] = nlohmann::ordered_json::parse(storage.RevenueValue.ToString());
}

void from_json(const nlohmann::json& json, RoasCacheStorage& storage)
{
    if (json.contains("EventsCount"))
        json.at("EventsCount").get_to(storage.EventsCount);
    if (json.contains("RevenueValue")) {
        const nlohmann::json& revenue = json.at("RevenueValue");
        // A quoted amount is refused. A whole number such as 2 goes through dump() as its digits,
        // a fraction through FromDouble. EventsCount is already set if this throws.
        if (!revenue.is_number())
            throw std::invalid_argument("RevenueValue is not a number");
        // Through the number's shortest text, so a stored 0.01234 reads back as 0.01234.
        const std::optional<Decimal> value = Decimal::Parse(revenue.is_number_float() ? Decimal::FromDouble(revenue.get<double>()).ToString()
                                                                                        : revenue.dump());
        if (!value)
            throw std::invalid_argument("RevenueValue is not a decimal number");
        storage.RevenueValue = *value;
    }
}

} // namespace Quorvane::Ads::Applovin::Models
