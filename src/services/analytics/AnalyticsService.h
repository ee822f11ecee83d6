#pragma once
// The base of concrete sinks: the name-only form is the table form without a table.

#include "services/analytics/IAnalyticsService.h"

namespace Services::Analytics {

class AnalyticsService : public IAnalyticsService {
public:
    void LogEvent(std::string_view eventName) final { LogEvent(eventName, nullptr); }
    void LogEvent(std::string_view eventName, const KeyValues* keyValues) override = 0;
};

} // namespace Services::Analytics
