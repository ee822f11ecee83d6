#pragma once
// A point in time as a count of 100-nanosecond ticks since 0001-01-01 00:00:00 in the proleptic
// Gregorian calendar, with a kind that says whether the ticks are UTC, local wall-clock time or
// neither. Local conversions use the time zone in force at the moment of conversion (TZ is re-read
// each time), so a value written in one zone reads back shifted into the zone current at read.
//
// The 64-bit binary form keeps the kind in bits 63-62 (0 unspecified, 1 UTC, 2 local) and ticks in
// bits 61-0. A local value is stored as the ticks of the same instant in UTC, a negative count
// wrapped by adding 2^62, so every local value encodes to a negative number.
//
// When daylight-saving time ends, an hour of wall-clock time happens twice. A local value keeps which
// pass it is (set when it comes from a UTC instant, as Now() and the binary form's decoding do), so
// that its UTC ticks, and with them its binary form, name the right one of the two instants.

#include <compare>
#include <cstdint>
#include <string>

namespace Services::Property {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;   // 1970-01-01 00:00:00

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside [MinTicks, MaxTicks] or a kind that is not one of the three.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A calendar date and time of day; throws std::out_of_range for fields that name no such moment.
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();      // local
    static DateTime UtcNow();

    int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    // A local time in the hour that repeats at the end of daylight-saving time: whether it is the
    // second pass through that hour. False for every other time.
    bool IsSecondPass() const { return _secondPass; }
    int Year() const;
    int Month() const;
    int Day() const;

    // Keep the kind; throw std::out_of_range when the result leaves the range.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;

    // Local becomes UTC and unspecified counts as local; a UTC value is returned as it is.
    DateTime ToUniversalTime() const;
    // UTC and unspecified (taken as UTC) become local; a local value is returned as it is.
    DateTime ToLocalTime() const;

    int64_t ToBinary() const;
    // Throws FormatError for a kind of 3 or ticks that fall outside the range once decoded.
    static DateTime FromBinary(int64_t data);

    // ISO 8601 with seven fraction digits, "Z" after a UTC value: 2024-05-01T12:30:00.0000000Z
    std::string ToString() const;

    // Ticks first, then kind, then the pass: equal values are the same ticks of the same kind (and,
    // in a repeated hour, the same pass through it).
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    // The local time of UTC ticks `utcTicks`, with its pass through a repeated hour.
    static DateTime LocalOfUtc(int64_t utcTicks, bool clamp);
    int64_t UtcTicksOfLocal() const;

    int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    bool _secondPass = false;
};

} // namespace Services::Property
