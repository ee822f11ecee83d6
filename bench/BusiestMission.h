#pragma once
// The shipped mission with the most up at once (its targets and every wave's jets alive together):
// the heaviest frame the campaign asks for. Level 1 when the missions cannot be read.

#include "scenes/MissionData.h"

#include <string>

inline int BusiestMission() {
    std::string error;
    const auto* missions = MissionData::Shipped(error);
    if (!missions) return 1;
    int best = 1, most = -1;
    for (const Mission& m : *missions) {
        int load = static_cast<int>(m.targets.size());
        for (const auto& w : m.waves) load += w.alive;
        if (load > most) {
            most = load;
            best = m.level;
        }
    }
    return best;
}
