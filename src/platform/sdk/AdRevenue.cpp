/*
 * Serialises one revenue record as compact JSON; ordered_json keeps insertion order, where the
 * default json type would sort the keys by name.
 */
#include "platform/sdk/AdRevenue.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string AdRevenue::ToJson() const {
    nlohmann::ordered_json json;
    json["networkName"] = networkName;
    json["adUnitName"] = adUnitName;
    json["adType"] = adType;
    json["placement"] = placement;
    json["currency"] = currency;
    json["precision"] = precision;
    json["revenue"] = revenue;
    return json.dump();
}

} // namespace Engine
