#pragma once
// Hands each event, name and table unchanged, to the ad-mediation SDK's event log.

#include "services/analytics/AnalyticsService.h"

namespace Services::Analytics {

class MediationAnalyticsService final : public AnalyticsService {
public:
    using AnalyticsService::LogEvent;
    // Without an SDK in the world the event is dropped.
    void LogEvent(std::string_view eventName, const KeyValues* keyValues) override;
};

} // namespace Services::Analytics
