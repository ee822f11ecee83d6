/*
 * Maps typed reads and writes onto the string, integer and float entries of PlayerPrefs. Each read
 * first checks that the key exists and returns the caller's default if it doesn't. An entry that
 * exists but cannot be used is treated by type: a date-time read throws FormatError, whereas the
 * number and bool reads warn and fall back to the default. Reads leave the stored entry untouched.
 */
#include "services/property/PrefsPropertyService.h"

#include "platform/storage/PlayerPrefs.h"
#include "services/property/FormatError.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace Services::Property {

using Engine::PlayerPrefs;

bool PrefsPropertyService::HasKey(Key key) const { return PlayerPrefs::HasKey(KeyName(key)); }

void PrefsPropertyService::DeleteKey(Key key) { PlayerPrefs::DeleteKey(KeyName(key)); }

std::optional<DateTime> PrefsPropertyService::GetDateTime(Key key, std::optional<DateTime> defaultValue) const {
    const std::string name = KeyName(key);
    if (!PlayerPrefs::HasKey(name)) return defaultValue;
    const std::string text = PlayerPrefs::GetString(name);
    int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, binary);
    // Parsing must consume the whole text: for "12x" from_chars succeeds but stops at the x, so
    // the entry is refused rather than read as 12.
    if (text.empty() || error != std::errc() || stop != end)
        throw FormatError(fmt::format("{}: '{}' is not a date-time (a signed 64-bit decimal number)", name, text));
    try {
        return DateTime::FromBinary(binary);
    } catch (const FormatError& e) {
        // Rethrown with the key's name in front, which FromBinary does not know.
        throw FormatError(fmt::format("{}: {}", name, e.what()));
    }
}

void PrefsPropertyService::Set(Key key, const DateTime& value) {
    PlayerPrefs::SetString(KeyName(key), fmt::format("{}", value.ToBinary()));
    PlayerPrefs::Save();
}

namespace {

// True when the entry under `name` (which exists) holds a whole number: an entry of another type
// reads as whatever default it is given, a number reads as itself whatever the default.
bool HoldsInt(const std::string& name) { return PlayerPrefs::GetInt(name, 0) == PlayerPrefs::GetInt(name, 1); }

void SayNotANumber(const std::string& name, std::string_view usedInstead) {
    PlayerPrefs::WarnOnce(name, fmt::format("{}: the stored entry is not a whole number; that entry is skipped and "
                                            "{} is used",
                                            name, usedInstead));
}

} // namespace

bool PrefsPropertyService::GetBool(Key key, bool defaultValue) const {
    const std::string name = KeyName(key);
    if (!PlayerPrefs::HasKey(name)) return defaultValue;
    // A text entry reads as 0 and then as 1 in HoldsInt; the mismatch leads to the default.
    if (!HoldsInt(name)) {
        SayNotANumber(name, defaultValue ? "true" : "false");
        return defaultValue;
    }
    // A stored 2 reads false even when the default is true.
    return PlayerPrefs::GetInt(name) == 1;
}

// The int32_t type selects the integer overload; passing a bool on would call this same method
// without end.
void PrefsPropertyService::Set(Key key, bool value) { Set(key, int32_t{value ? 1 : 0}); }

int32_t PrefsPropertyService::GetInt(Key key, int32_t defaultValue) const {
    const std::string name = KeyName(key);
    if (!PlayerPrefs::HasKey(name)) return defaultValue;
    if (!HoldsInt(name)) {
        SayNotANumber(name, fmt::format("{}", defaultValue));
        return defaultValue;
    }
    return PlayerPrefs::GetInt(name, defaultValue);
}

void PrefsPropertyService::Set(Key key, int32_t value) {
    PlayerPrefs::SetInt(KeyName(key), value);
    PlayerPrefs::Save();
}

float PrefsPropertyService::GetFloat(Key key, float defaultValue) const {
    const std::string name = KeyName(key);
    if (!PlayerPrefs::HasKey(name)) return defaultValue;
    // A NaN or an infinity (a damaged save, a NULL row) would freeze whatever it steers; so does an
    // entry of another type, which reads as NaN here.
    const float value = PlayerPrefs::GetFloat(name, std::numeric_limits<float>::quiet_NaN());
    // One test covers both a damaged number and the NaN given above as the marker for an entry of
    // another type. A default that is returned is not tested itself.
    if (std::isfinite(value)) return value;
    PlayerPrefs::WarnOnce(name, fmt::format("{}: the stored value {} is not a usable number; using the default {}",
                                            name, value, defaultValue));
    return defaultValue;
}

void PrefsPropertyService::Set(Key key, float value) {
    PlayerPrefs::SetFloat(KeyName(key), value);
    PlayerPrefs::Save();
}

} // namespace Services::Property
