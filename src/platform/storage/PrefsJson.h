#pragma once
// The preference store as text, for `contrail prefs dump`.

#include "platform/storage/PreferenceStore.h"

#include <string>

namespace Engine {

// A pretty-printed JSON array of {"key", "type", "value"} objects sorted by key. Floats are written
// in their shortest form that reads back to the same float; NaN and the infinities, which JSON
// numbers cannot hold, as the strings "nan", "inf" and "-inf". Bytes that are not UTF-8 become U+FFFD.
std::string DumpPreferencesJson(const PreferenceStore& store);

} // namespace Engine
