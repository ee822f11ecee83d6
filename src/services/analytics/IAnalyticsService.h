#pragma once
// Where analytics events go: a name and, optionally, a text-keyed table of values.

#include "platform/sdk/KeyedTable.h"

#include <string_view>

namespace Services::Analytics {

using KeyValues = Engine::EventParameters;

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(std::string_view eventName) = 0;
    // `keyValues` may be null (no table).
    virtual void LogEvent(std::string_view eventName, const KeyValues* keyValues) = 0;
};

} // namespace Services::Analytics
