/*
 * Turns a set of ad types into text and finds the SDK module held by the current world.
 */
#include "platform/sdk/AdMediation.h"

#include "platform/runtime/World.h"

namespace Engine {

std::string AdTypeName(AdType type) {
    static constexpr std::pair<AdType, const char*> kNames[] = {
        {AdType::Interstitial, "Interstitial"},
        {AdType::Banner, "Banner"},
        {AdType::RewardedVideo, "RewardedVideo"},
        {AdType::Mrec, "Mrec"},
    };
    std::string names;
    for (const auto& [t, name] : kNames) {
        if (!Includes(type, t)) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    // Bits outside the table add nothing, so 5 gives "Interstitial, RewardedVideo" and 16 gives
    // "None".
    return names.empty() ? "None" : names;
}

AdMediation* AdMediation::Current() {
    World* world = World::Current();
    // Null also when the world has no such module; the lookup's dynamic_cast matches any class
    // derived from this one.
    return world ? world->GetModule<AdMediation>() : nullptr;
}

} // namespace Engine
