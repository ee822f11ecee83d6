#pragma once
// The game's typed persistent store: 32-bit integers, 32-bit floats, booleans and date-times under
// the keys of one enumeration. The text a value is stored under is its enumerator's name.

#include "services/property/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Services::Property {

class IPropertyService {
public:
    // The numbers are part of the save's history: 1 and 2 are retired and must not be reused.
    enum class Key : int32_t {
        NextShowingAdsDateTime = 0,
        Diamonds = 3,
        Score = 4,
        Missiles = 5,
        Bullets = 6,
        Level = 7,
        LevelUnlock = 8,
        RateUs = 9,
        Control = 10,
        SwordSelected = 11,
        Sword1Unlock = 12,
        Sword2Unlock = 13,
        GyroEnabled = 14,
        Sensitivity = 15,
        SoundEnabled = 16,
        Speed = 17,
    };

    virtual ~IPropertyService() = default;

    virtual bool HasKey(Key key) const = 0;
    // Removes the entry, if any, without saving.
    virtual void DeleteKey(Key key) = 0;
    // The stored value when the key exists, else `defaultValue` as given. Throws FormatError when the
    // entry does not hold a date-time.
    virtual std::optional<DateTime> GetDateTime(Key key, std::optional<DateTime> defaultValue) const = 0;
    virtual bool GetBool(Key key, bool defaultValue) const = 0;
    virtual void Set(Key key, const DateTime& value) = 0;
    virtual void Set(Key key, bool value) = 0;
    virtual int32_t GetInt(Key key, int32_t defaultValue) const = 0;
    virtual void Set(Key key, int32_t value) = 0;
    virtual float GetFloat(Key key, float defaultValue) const = 0;
    virtual void Set(Key key, float value) = 0;

    // A double or a string literal would otherwise pick one of the overloads above by conversion.
    void Set(Key key, double value) = delete;
    void Set(Key key, const char* value) = delete;

    // The enumerator's name; the decimal number for a value that has no enumerator.
    static std::string KeyName(Key key);
};

} // namespace Services::Property
