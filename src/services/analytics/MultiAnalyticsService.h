#pragma once
// Fans every event out to a fixed list of sinks, in list order. The game's list holds one
// MediationAnalyticsService; the list never changes once built.

#include "services/analytics/IAnalyticsService.h"

#include <memory>
#include <vector>

namespace Services::Analytics {

class MultiAnalyticsService final : public IAnalyticsService {
public:
    MultiAnalyticsService();
    explicit MultiAnalyticsService(std::vector<std::unique_ptr<IAnalyticsService>> services);

    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const KeyValues* keyValues) override;

    size_t serviceCount() const { return _services.size(); }

private:
    std::vector<std::unique_ptr<IAnalyticsService>> _services;
};

} // namespace Services::Analytics
