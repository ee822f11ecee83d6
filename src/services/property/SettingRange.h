#pragma once
// The range of values each stored setting may take: the range every control of that setting offers
// (each slider of a setting is built from these), and the range a stored value is read into. A value
// out of its range (a save edited by hand, an older build's slider) reads as the nearest one allowed,
// said once per key.

#include "services/property/IPropertyService.h"

#include <string_view>

namespace Services::Property {

struct SettingRange {
    float min;
    float max;

    // `stored` held to the range, `fallback` for a value that is not a number; a changed value is
    // reported once for `key` (per store).
    float Hold(std::string_view key, float stored, float fallback) const;
};

namespace Settings {
inline constexpr SettingRange kSensitivity{0.2f, 3.0f};   // the steering sensitivity factor
inline constexpr SettingRange kSpeed{10.0f, 100.0f};      // the aircraft's base speed, units per second
inline constexpr SettingRange kVolume{0.0f, 1.0f};        // music and effects volumes
inline constexpr SettingRange kHudScale{0.75f, 1.5f};     // the mission HUD's size
} // namespace Settings

// The stored setting under `key` held to `range`; `defaultValue` as given when nothing is stored.
float GetSetting(const IPropertyService& store, IPropertyService::Key key, float defaultValue, SettingRange range);

} // namespace Services::Property
