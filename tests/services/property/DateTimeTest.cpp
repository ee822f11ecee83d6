/*
 * Checks a date-time counted in ticks from the start of year 1: its calendar fields and range, its
 * conversion between UTC and local time, and the 64-bit binary form it is saved in. That form
 * holds the kind in its top two bits and ticks below them. A local value is stored as UTC ticks,
 * so how it reads depends on the process's time zone. Tests that rely on a certain offset
 * therefore set the zone before they convert anything.
 */
#include "services/property/DateTime.h"
#include "services/property/FormatError.h"
#include "services/property/DateTimeTesting.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Services::Property {
namespace {

using Testing::TimeZoneScope;
constexpr int64_t kHour = 3600 * DateTime::TicksPerSecond;
// The top two bits give the kind: 00 unspecified, 01 UTC, 10 local; 11 is rejected.
constexpr uint64_t kKindBits = uint64_t{3} << 62;

TEST(DateTime, CalendarFieldsMatchKnownTickCounts) {
    struct Case {
        DateTime date;
        int64_t ticks;
    };
    // The last date is a whole second, so it lies 9,999,999 ticks short of the final tick of year
    // 9999.
    const Case cases[] = {
        {DateTime(1, 1, 1, 0, 0, 0), 0},
        {DateTime(1970, 1, 1, 0, 0, 0), DateTime::UnixEpochTicks},
        {DateTime(2000, 2, 29, 12, 0, 0), 630'874'224'000'000'000},
        {DateTime(9999, 12, 31, 23, 59, 59), DateTime::MaxTicks - (DateTime::TicksPerSecond - 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.Ticks(), c.ticks) << c.date.ToString();
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.date.Year());
        EXPECT_EQ(back.Month(), c.date.Month());
        EXPECT_EQ(back.Day(), c.date.Day());
    }
    // One tick is 100 ns, so 42 of them fill the seven decimals as .0000042.
    EXPECT_EQ(DateTime(2024, 5, 1, 9, 5, 7, DateTimeKind::Utc).AddTicks(42).ToString(), "2024-05-01T09:05:07.0000042Z");
    EXPECT_THROW(DateTime(2001, 2, 29, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), std::out_of_range);
    EXPECT_EQ(DateTime(2024, 5, 1, 23, 59, 30).AddMinutes(1), DateTime(2024, 5, 2, 0, 0, 30));
}

TEST(DateTime, ConversionsUseTheOffsetOfTheInstant) {
    TimeZoneScope zone(Testing::kCentralEurope);
    const DateTime summerUtc(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime winterUtc(2024, 1, 15, 11, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(summerUtc.ToLocalTime(), DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(winterUtc.ToLocalTime(), DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), summerUtc);
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), winterUtc);

    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // The two clocks are read one after the other, so up to a minute's difference is let through;
    // a wrong offset would miss by far more.
    EXPECT_LE(std::abs(now.ToUniversalTime().Ticks() - DateTime::UtcNow().Ticks()), 60 * DateTime::TicksPerSecond);
}

TEST(DateTime, BothPassesThroughTheRepeatedHourKeepTheirInstant) {
    TimeZoneScope zone("EST5EDT,M3.2.0,M11.1.0");   // New York: 2024-11-03 02:00 EDT goes back to 01:00 EST
    const struct {
        const char* name;
        DateTime utc;
        bool secondPass;
    } cases[] = {
        {"FirstPass", DateTime(2024, 11, 3, 5, 30, 0, DateTimeKind::Utc), false},    // 01:30 EDT
        {"SecondPass", DateTime(2024, 11, 3, 6, 30, 0, DateTimeKind::Utc), true},    // 01:30 EST
        {"AnHourLater", DateTime(2024, 11, 3, 7, 30, 0, DateTimeKind::Utc), false},  // 02:30 EST
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 05:30 at UTC-4 and 06:30 at UTC-5 both give 01:30 with equal ticks, so only IsSecondPass
        // keeps the two instants apart.
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.IsSecondPass(), c.secondPass);
        EXPECT_EQ(local.ToUniversalTime(), c.utc);
        const DateTime read = DateTime::FromBinary(local.ToBinary());
        EXPECT_EQ(read, local);
        EXPECT_EQ(read.ToUniversalTime(), c.utc) << "stored an hour off";
    }
    EXPECT_EQ(cases[0].utc.ToLocalTime().Ticks(), cases[1].utc.ToLocalTime().Ticks()) << "both read 01:30";
    // A wall-clock time given without a pass is the first one.
    EXPECT_EQ(DateTime(2024, 11, 3, 1, 30, 0, DateTimeKind::Local).ToUniversalTime(), cases[0].utc);
}

TEST(DateTime, LocalBinaryFormHoldsUtcTicksAndIsNegative) {
    TimeZoneScope zone(Testing::kUtcPlus3);
    const DateTime local = DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Local).AddTicks(1'234'567);
    const int64_t binary = local.ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(static_cast<uint64_t>(binary) & kKindBits, uint64_t{2} << 62);
    // 12:00 at UTC+3 is stored as the ticks of 09:00 UTC, three hours less than the local ticks.
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(binary) & ~kKindBits), local.Ticks() - 3 * kHour);
    EXPECT_EQ(DateTime::FromBinary(binary), local);   // to the tick, and local again
}

TEST(DateTime, LocalValueReadsBackShiftedIntoTheZoneOfTheReader) {
    TimeZoneScope zone(Testing::kUtcPlus3);
    const DateTime written(2024, 5, 1, 12, 0, 0, DateTimeKind::Local);
    const int64_t binary = written.ToBinary();
    // Use changes the zone without touching what the scope saved, so the zone from before the test
    // still comes back. The instant, 09:00 UTC, is kept and reads as 04:00 at UTC-5.
    TimeZoneScope::Use(Testing::kUtcMinus5);
    const DateTime read = DateTime::FromBinary(binary);
    EXPECT_EQ(read, DateTime(2024, 5, 1, 4, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(read.ToUniversalTime(), DateTime(2024, 5, 1, 9, 0, 0, DateTimeKind::Utc));
}

TEST(DateTime, LocalTimeBeforeUtcYearOneWrapsAndDecodes) {
    TimeZoneScope zone(Testing::kUtcPlus3);
    const DateTime earliest(1, 1, 1, 1, 0, 0, DateTimeKind::Local);   // 2 h before 0001-01-01 in UTC
    const int64_t binary = earliest.ToBinary();
    EXPECT_LT(binary, 0);
    // Minus two hours does not fit in 62 unsigned bits and wraps to just below 2^62. That is far
    // above MaxTicks (about 4.61e18 against 3.16e18), so the decoder can tell it from a late date.
    EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(binary) & ~kKindBits), (int64_t{1} << 62) - 2 * kHour);
    EXPECT_EQ(DateTime::FromBinary(binary), earliest);
}

TEST(DateTime, UtcAndUnspecifiedEncodeTheirTicksWithTheirKind) {
    // A zone away from UTC is set so that a shift of the UTC or the unspecified value would show.
    TimeZoneScope zone(Testing::kUtcPlus3);
    const DateTime utc(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime plain(2024, 5, 1, 12, 0, 0);
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | (int64_t{1} << 62));
    EXPECT_EQ(plain.ToBinary(), plain.Ticks());
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
    EXPECT_EQ(DateTime::FromBinary(plain.ToBinary()), plain);
}

TEST(DateTime, BinaryFormsOutsideTheRangeAreFormatErrors) {
    // The local case goes two days past the end, more than a zone's offset could bring back into
    // range.
    const int64_t rejected[] = {
        DateTime::MaxTicks + 1,                                   // unspecified, past 9999
        (DateTime::MaxTicks + 1) | (int64_t{1} << 62),            // UTC, past 9999
        -1,                                                       // kind bits 3
        static_cast<int64_t>((uint64_t{2} << 62) | (DateTime::MaxTicks + 2 * DateTime::TicksPerDay)),   // local
    };
    for (int64_t data : rejected) EXPECT_THROW(DateTime::FromBinary(data), FormatError) << data;
}

} // namespace
} // namespace Services::Property
