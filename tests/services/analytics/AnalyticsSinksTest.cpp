// The analytics sinks: the fan-out list and the sink that feeds the ad-mediation SDK's event log.

#include "platform/sdk/AdSimRig.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/MultiAnalyticsService.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Services::Analytics::AnalyticsService;
using Services::Analytics::IAnalyticsService;
using Services::Analytics::KeyValues;
using Services::Analytics::MultiAnalyticsService;

// One delivery as a sink saw it. Equality compares the table by value, and nullopt (no table)
// differs from an empty table.
struct Call {
    std::string sink;
    std::string name;
    std::optional<KeyValues> table;
    bool operator==(const Call&) const = default;
};

// Sinks made with the same list append to it in turn, so the list shows the order across sinks and
// not just within one. It is held by reference and must outlive them.
class RecordingSink final : public AnalyticsService {
public:
    RecordingSink(std::string label, std::vector<Call>& calls) : _label(std::move(label)), _calls(calls) {}
    using AnalyticsService::LogEvent;
    // The table is copied, since only a pointer to the caller's object arrives.
    void LogEvent(std::string_view name, const KeyValues* table) override {
        _calls.push_back({_label, std::string(name), table ? std::optional<KeyValues>(*table) : std::nullopt});
    }

private:
    std::string _label;
    std::vector<Call>& _calls;
};

TEST(AnalyticsSinks, TheFanOutPassesBothFormsToEverySinkInListOrder) {
    std::vector<Call> calls;
    std::vector<std::unique_ptr<IAnalyticsService>> sinks;
    sinks.push_back(std::make_unique<RecordingSink>("first", calls));
    sinks.push_back(std::make_unique<RecordingSink>("second", calls));
    MultiAnalyticsService multi(std::move(sinks));

    const KeyValues table{{"level", 4}};
    multi.LogEvent("level_start", &table);
    multi.LogEvent("app_open");   // the name-only form arrives as the table form without a table
    const std::vector<Call> expected{
        {"first", "level_start", table}, {"second", "level_start", table},
        {"first", "app_open", std::nullopt}, {"second", "app_open", std::nullopt}};
    EXPECT_EQ(calls, expected);
}

TEST(AnalyticsSinks, TheGamesListHoldsTheMediationSinkWhichWritesTheSdksEventLog) {
    Engine::Testing::AdSimRig rig;
    MultiAnalyticsService multi;
    // Built without arguments, the list fills itself, and the mediation sink is its one entry.
    EXPECT_EQ(multi.serviceCount(), 1u);
    const KeyValues table{{"content_type", "coins"}};
    multi.LogEvent("purchase", &table);
    multi.LogEvent("rate_us");
    const auto events = rig.LoggedEvents();
    // Stops here on a wrong count, because the lines below index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "purchase");
    EXPECT_EQ(events[0]["parameters"]["content_type"], "coins");
    EXPECT_EQ(events[1]["event"], "rate_us");
    // A call without a table is logged with a null, not with an empty object.
    EXPECT_TRUE(events[1]["parameters"].is_null());
}

} // namespace
