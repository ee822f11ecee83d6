/*
 * Passes each event synchronously to every sink through the overload the caller used, so a sink
 * can tell a name-only event from one with a table; all sinks see the same table pointer.
 */
#include "services/analytics/MultiAnalyticsService.h"

#include "services/analytics/MediationAnalyticsService.h"

namespace Services::Analytics {

MultiAnalyticsService::MultiAnalyticsService() { _services.push_back(std::make_unique<MediationAnalyticsService>()); }

MultiAnalyticsService::MultiAnalyticsService(std::vector<std::unique_ptr<IAnalyticsService>> services)
    : _services(std::move(services)) {
    // Null entries are removed here because the loops below dereference without checking.
    std::erase(_services, nullptr);
}

void MultiAnalyticsService::LogEvent(std::string_view eventName) {
    for (const auto& service : _services) service->LogEvent(eventName);
}

void MultiAnalyticsService::LogEvent(std::string_view eventName, const KeyValues* keyValues) {
    for (const auto& service : _services) service->LogEvent(eventName, keyValues);
}

} // namespace Services::Analytics
