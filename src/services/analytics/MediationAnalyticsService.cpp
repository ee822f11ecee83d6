/*
 * Asks for the current SDK at each event and keeps no pointer to it between calls.
 */
#include "services/analytics/MediationAnalyticsService.h"

#include "platform/sdk/AdMediation.h"

namespace Services::Analytics {

void MediationAnalyticsService::LogEvent(std::string_view eventName, const KeyValues* keyValues) {
    if (Engine::AdMediation* sdk = Engine::AdMediation::Current()) sdk->LogEvent(eventName, keyValues);
}

} // namespace Services::Analytics
