// Any mission file either loads as 24 missions or is refused with a message; it never crashes the
// checker, whatever its text.
#include "platform/runtime/DataValue.h"
#include "scenes/MissionData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto root = Engine::ParseDataText(text, error);
    if (!root) {
        if (error.empty()) std::abort();
        return 0;
    }
    error.clear();
    static const MissionData::GroundHeight ground = MissionData::ShippedGround();
    const auto missions = MissionData::Parse(*root, "fuzz.json", error, ground);
    if (missions) {
        if (missions->size() != MissionData::kLevels) std::abort();
        for (const Mission& mission : *missions) (void)MissionData::Summary(mission);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
