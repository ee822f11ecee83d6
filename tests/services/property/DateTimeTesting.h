#pragma once
// Helpers for tests of date-times: readable failure output and a scoped time zone.
//
// TimeZoneScope sets the process's time zone (a POSIX TZ rule, so no zone database is needed) for one test and
// puts the previous one back afterwards.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "services/property/DateTime.h"

namespace Services::Property {

inline void PrintTo(const DateTime& t, std::ostream* os) {
    static const char* const kKinds[] = {"unspecified", "UTC", "local"};
    *os << t.ToString() << " (" << kKinds[static_cast<int>(t.Kind())] << ", " << t.Ticks() << " ticks)";
}

} // namespace Services::Property

namespace Services::Property::Testing {

class TimeZoneScope {
public:
    explicit TimeZoneScope(const char* rule) {
        if (const char* old = std::getenv("TZ")) _previous = old;
        Use(rule);
    }
    ~TimeZoneScope() {
        if (_previous)
            setenv("TZ", _previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

    static void Use(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }

private:
    std::optional<std::string> _previous;
};

// POSIX rules: the sign is the reverse of the usual one, "EAT-3" is UTC+3.
inline constexpr const char* kUtcPlus3 = "EAT-3";
inline constexpr const char* kUtcMinus5 = "EST5";
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

} // namespace Services::Property::Testing
