/*
 * Gives the type word that the JSON dump prints; values outside the enumeration yield "unknown".
 */
#include "platform/storage/PreferenceStore.h"

namespace Engine {

const char* PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
    }
    return "unknown";
}

} // namespace Engine
