/*
 * Turns a stored setting into one a caller can use: GetSetting fetches it and passes it through
 * Hold, which clamps it and warns when that changed it.
 */
#include "services/property/SettingRange.h"

#include "platform/storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Services::Property {

float SettingRange::Hold(std::string_view key, float stored, float fallback) const {
    // Tested before the clamp because NaN compares false with both bounds and would pass through
    // it; an infinity also takes the fallback here, not the nearest bound.
    if (!std::isfinite(stored)) {
        Engine::PlayerPrefs::WarnOnce(key, fmt::format("Settings: {} is not a number; using {}", key, fallback));
        return fallback;
    }
    const float kept = std::clamp(stored, min, max);
    if (kept != stored)
        Engine::PlayerPrefs::WarnOnce(key, fmt::format("Settings: {} = {} is out of {}..{}; using {}", key, stored,
                                                       min, max, kept));
    return kept;
}

float GetSetting(const IPropertyService& store, IPropertyService::Key key, float defaultValue, SettingRange range) {
    if (!store.HasKey(key)) return defaultValue;
    return range.Hold(IPropertyService::KeyName(key), store.GetFloat(key, defaultValue), defaultValue);
}

} // namespace Services::Property
