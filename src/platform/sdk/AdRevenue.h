#pragma once
// What one shown advert earned, as the ad-mediation SDK reports it.

#include <string>

namespace Engine {

struct AdRevenue {
    std::string networkName;
    std::string adUnitName;
    std::string adType;       // "Interstitial", "RewardedVideo", ...
    std::string placement;
    std::string currency = "USD";
    std::string precision = "estimated";
    double revenue = 0.0;     // in `currency`, for this one impression

    // The record as the SDK's JSON text (keys in the order above).
    std::string ToJson() const;
};

} // namespace Engine
