/*
 * Turns events and their parameters into text and hands them to the sink. The Events overload
 * converts the event and its keys, then calls the text overload, which replaces blanks, writes the
 * debug line and forwards; EventPurchase enters through the Events overload. Start has to run
 * first, since it creates the sink.
 */
#include "monetization/AnalyticsManager.h"

#include "monetization/Extensions.h"
#include "platform/runtime/Debug.h"
#include "services/analytics/MultiAnalyticsService.h"

#include <algorithm>

namespace {
// What the debug line shows for a table: its kind, never its entries.
constexpr std::string_view kTableDescription = "Engine::EventParameters";
} // namespace

void AnalyticsManager::Start() { _analyticsService = std::make_unique<Services::Analytics::MultiAnalyticsService>(); }

void AnalyticsManager::LogEvent(std::string_view eventName, const KeyValues* keyValues) {
    std::string name(eventName);
    // For example, "level 3 end" is sent as "level_3_end".
    std::replace(name.begin(), name.end(), ' ', '_');
    Engine::Debug::Log(fmt::format("AnalyticsManager LogEvent {} {}", name, keyValues ? kTableDescription : ""));
    // The debug line comes before this check, so a dropped event still appears in the log,
    // followed by the warning.
    if (!_analyticsService) {
        Engine::Debug::LogWarning(fmt::format("AnalyticsManager: not started yet, event {} dropped", name));
        return;
    }
    _analyticsService->LogEvent(name, keyValues);
}

void AnalyticsManager::LogEvent(Events events, const ParameterValues* keyValues) {
    const std::string name = Extensions::ToName(events);
    if (!keyValues || keyValues->empty()) {
        LogEvent(name, nullptr);
        return;
    }
    KeyValues converted;
    for (const auto& [key, value] : *keyValues) {
        std::string text = Extensions::ToName(key);
        // Distinct enumerators can share one text, and Add then refuses the second. The whole
        // event is given up rather than sent with a value missing.
        if (!converted.Add(text, value)) {
            Engine::Debug::LogError(
                fmt::format("AnalyticsManager LogEvent {}: two parameters are both named \"{}\"; event not logged", name,
                            text));
            return;
        }
    }
    // `converted` is a local, so the pointer is valid only during this call.
    LogEvent(name, &converted);
}

void AnalyticsManager::EventPurchase(std::string_view type, std::string_view currency, std::string_view price) {
    const ParameterValues table{{Parameters::BeaconContentType, type},
                                {Parameters::BeaconCurrency, currency},
                                {Parameters::BeaconPrice, price}};
    LogEvent(Events::BeaconPurchase, &table);
}
