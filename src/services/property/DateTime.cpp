/*
 * Converts between tick counts, calendar fields, local time and the 64-bit stored form. Calendar
 * work goes through day numbers counted from 1970-01-01, and zone work through offsets obtained
 * from the C library. Every step from UTC to local runs through LocalOfUtc and every step back
 * through UtcTicksOfLocal; both consult UtcInstantsOf, so they agree on which of two repeated
 * instants a value names. Intermediate counts may lie slightly outside the valid range, and each
 * public path clamps, wraps or rejects them before a value leaves.
 */
#include "services/property/DateTime.h"

#include "services/property/FormatError.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace Services::Property {

namespace {

// Two bits for the kind leave 62 for ticks. MaxTicks, about 3.16e18, is below 2^62, about 4.61e18,
// so wrapped negative counts land in the unused top of the field and cannot be confused with valid
// ticks.
constexpr uint64_t kKindShift = 62;
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;
constexpr int64_t kTicksCeiling = int64_t{1} << kKindShift;   // what a wrapped negative UTC count had added

// Rounds towards minus infinity where plain division rounds towards zero: FloorDiv(-1, 400) is -1,
// not 0. Dates before 1970 need this, or the day before the epoch would share day 0 with the epoch
// itself.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the previous year. For 1970-01-01 this gives year 1969, era 4, yoe 369, doy 306
    // and doe 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month;
    unsigned day;
};

// Inverse of DaysFromCivil. Day 0 becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10. That
// is day 1 of month 1, and the final (m <= 2) moves the March-based 1969 on to 1970.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2)), m, d};
}

// The month must be 1 to 12, since it indexes the table unchecked; the calendar constructor tests
// it before calling.
unsigned DaysInMonth(int year, unsigned month) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

Civil CivilOf(int64_t ticks) {
    return CivilFromDays(FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerDay));
}

// The zone's offset from UTC, in ticks, at a UTC instant.
int64_t OffsetAtUtc(int64_t utcTicks) {
    tzset();   // localtime_r alone does not notice a changed TZ
    const std::time_t t = FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

// The zone's offset from UTC, in ticks, at a local wall-clock time. A time that falls in a gap or an
// overlap of a daylight-saving change takes whichever offset the C library picks.
int64_t OffsetAtLocal(int64_t localTicks) {
    // gmtime_r only splits the wall-clock count into fields here; mktime then reads those fields
    // as local time. At UTC+2, wall 12:00 yields the instant 10:00, and the difference is +2
    // hours.
    const int64_t wall = FloorDiv(localTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
    const std::time_t asUtc = wall;
    std::tm fields{};
    if (!gmtime_r(&asUtc, &fields)) return 0;
    // A negative value leaves it to mktime to decide whether daylight-saving time applies.
    fields.tm_isdst = -1;
    // mktime returns -1 both on failure and for the valid instant one second before 1970, so
    // errno, cleared first, tells the two apart.
    errno = 0;
    const std::time_t instant = std::mktime(&fields);
    if (instant == static_cast<std::time_t>(-1) && errno != 0) return OffsetAtUtc(localTicks);
    return (wall - static_cast<int64_t>(instant)) * DateTime::TicksPerSecond;
}

// The UTC instants whose local wall-clock time is `wall`, earliest first: none in the hour skipped
// when daylight-saving time starts, two in the hour repeated when it ends, else one. Offsets change
// by at most a few hours at a time, so the offsets three hours either side find both.
std::vector<int64_t> UtcInstantsOf(int64_t wall) {
    constexpr int64_t kReach = 3 * 3600 * DateTime::TicksPerSecond;
    const int64_t guess = OffsetAtUtc(wall);
    std::vector<int64_t> instants;
    for (const int64_t around : {wall - guess - kReach, wall - guess, wall - guess + kReach}) {
        const int64_t offset = OffsetAtUtc(around);
        const int64_t utc = wall - offset;
        // A candidate counts only if the offset that produced it is really in force at that
        // instant. When UTC+2 falls back to UTC+1 at 01:00 UTC, wall 02:30 gives 00:30 and 01:30
        // UTC, and both pass. Away from a change the three probes give the same instant, which the
        // search keeps from being added twice.
        if (OffsetAtUtc(utc) == offset && std::find(instants.begin(), instants.end(), utc) == instants.end())
            instants.push_back(utc);
    }
    std::sort(instants.begin(), instants.end());
    return instants;
}

int64_t Clamp(int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

bool InRange(int64_t ticks) { return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks; }

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (!InRange(ticks)) throw std::out_of_range(fmt::format("date-time ticks {} are out of range", ticks));
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw std::out_of_range(fmt::format("date-time kind {} is not a kind", static_cast<int>(kind)));
}

// Delegating with zero ticks checks the kind first; the real ticks are stored only once all fields
// have passed. The month test precedes the DaysInMonth call, and a leap second of 60 is refused.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(0, kind) {
    const bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                       static_cast<unsigned>(day) <= DaysInMonth(year, static_cast<unsigned>(month)) &&
                       hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!valid)
        throw std::out_of_range(fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} is not a date and time", year,
                                            month, day, hour, minute, second));
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    _ticks = UnixEpochTicks + days * TicksPerDay + (hour * 3600 + minute * 60 + second) * TicksPerSecond;
}

DateTime DateTime::UtcNow() {
    using Tick = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::duration_cast<Tick>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const { return CivilOf(_ticks).year; }
int DateTime::Month() const { return static_cast<int>(CivilOf(_ticks).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(_ticks).day); }

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left instead of adding first, so a huge argument cannot overflow
    // the 64-bit sum.
    if (ticks > MaxTicks - _ticks || ticks < MinTicks - _ticks)
        throw std::out_of_range(fmt::format("adding {} ticks to {} leaves the date-time range", ticks, ToString()));
    return DateTime(_ticks + ticks, _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Must come before the cast: converting a NaN or a double too large for int64_t is undefined
    // behaviour. AddTicks makes the exact range check afterwards.
    if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(MaxTicks))
        throw std::out_of_range(fmt::format("adding {} s to {} leaves the date-time range", seconds, ToString()));
    return AddTicks(static_cast<int64_t>(ticks));
}

DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }

// Fills the fields directly because the constructor would throw on an unclamped result. FromBinary
// passes clamp as false so that it can reject such ticks itself, while ToLocalTime pins them to
// the nearest end of the range.
DateTime DateTime::LocalOfUtc(int64_t utcTicks, bool clamp) {
    const int64_t wall = utcTicks + OffsetAtUtc(utcTicks);
    const std::vector<int64_t> instants = UtcInstantsOf(wall);
    DateTime local;
    local._ticks = clamp ? Clamp(wall) : wall;
    local._kind = DateTimeKind::Local;
    // Offsets are whole seconds, so fractions survive and exact comparison works. A wall time
    // outside the range gets no pass, as its clamped ticks name another moment.
    local._secondPass = instants.size() == 2 && utcTicks == instants[1] && InRange(wall);
    return local;
}

int64_t DateTime::UtcTicksOfLocal() const {
    const std::vector<int64_t> instants = UtcInstantsOf(_ticks);
    if (instants.empty()) return _ticks - OffsetAtLocal(_ticks);   // a skipped hour: the C library's pick
    return _secondPass ? instants.back() : instants.front();
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // A local time on 0001-01-01 east of Greenwich lies before tick 0 in UTC and is clamped to it.
    return DateTime(Clamp(UtcTicksOfLocal()), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    return LocalOfUtc(_ticks, true);
}

int64_t DateTime::ToBinary() const {
    int64_t ticks = _ticks;
    if (_kind == DateTimeKind::Local) {
        ticks = UtcTicksOfLocal();
        // Without the wrap, the sign bits of a negative count would overwrite the kind. Two hours
        // before tick 0 is -72,000,000,000, stored as 2^62 - 72,000,000,000.
        if (ticks < 0) ticks += kTicksCeiling;
    }
    const uint64_t bits = static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(_kind) << kKindShift);
    return static_cast<int64_t>(bits);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    const auto kind = static_cast<unsigned>(bits >> kKindShift);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (kind == 3) throw FormatError(fmt::format("date-time binary form {} has no kind 3", data));
    bool secondPass = false;
    if (kind == static_cast<unsigned>(DateTimeKind::Local)) {
        // UTC ticks just below 0 (a local time on 0001-01-01 east of Greenwich) were wrapped on writing.
        if (ticks >= kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        // A day of margin admits UTC ticks whose local time may still be in range. Anything
        // further out skips the conversion and fails the range check below.
        if (ticks >= MinTicks - TicksPerDay && ticks <= MaxTicks + TicksPerDay) {
            const DateTime local = LocalOfUtc(ticks, false);
            ticks = local._ticks;
            secondPass = local._secondPass;
        }
    }
    // Tested here so that the caller gets a FormatError, not the constructor's std::out_of_range.
    if (!InRange(ticks))
        throw FormatError(fmt::format("date-time binary form {} decodes to ticks {} outside 0001-01-01..9999-12-31",
                                      data, ticks));
    DateTime decoded(ticks, static_cast<DateTimeKind>(kind));
    decoded._secondPass = secondPass;
    return decoded;
}

// Local and unspecified values print alike, without a suffix. The fraction is padded to seven
// digits, so 5,000 ticks print as 0005000.
std::string DateTime::ToString() const {
    const Civil date = CivilOf(_ticks);
    const int64_t inDay = _ticks % TicksPerDay;   // day boundaries of ticks and of the Unix epoch coincide
    const int64_t seconds = inDay / TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", date.year, date.month, date.day, seconds / 3600,
                       seconds / 60 % 60, seconds % 60, inDay % TicksPerSecond, _kind == DateTimeKind::Utc ? "Z" : "");
}

} // namespace Services::Property
