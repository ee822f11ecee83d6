#pragma once
// The analytics texts of AnalyticsManager's enums. The rule: drop a leading "Beacon", put "_" between
// a lowercase letter or digit and the capital that follows it, lower-case the rest
// (BeaconCampaignID -> "campaign_id", BeaconCP1 -> "cp1"). A few enumerators keep their own names;
// a value with no enumerator gives its decimal digits.

#include "monetization/AnalyticsManager.h"

#include <string>
#include <string_view>

struct Extensions {
    static std::string ToName(AnalyticsManager::Events events);
    static std::string ToName(AnalyticsManager::Parameters parameters);
    // The rule alone, for any enumerator name.
    static std::string SnakeCase(std::string_view enumeratorName);
};
