#pragma once
// The mission's guidance: on each player jet the flight HUD (chase-view indicator, a cockpit camera
// and a look-back camera for the view button, each the main camera while it is on, the radar in
// the top-right corner); on each level's targets an on-screen icon (under the waypoint, and none on
// the target the waypoint marks), on its waypoint the waypoint marker with its distance kept off the
// other HUD pieces; and the briefing panel.

#include "scenes/MissionContent.h"
#include "scenes/MissionScreens.h"

#include <vector>

class LevelManager;

class MissionFlightHud {
public:
    // The flight HUD on a player jet (the Sandbox fits the same): the cockpit and look-back cameras
    // see as far as `farClip`.
    static void Fit(Engine::GameObject& jet, float farClip = 9000.0f);
    static void Guidance(Engine::World& world, const MissionScreens::Built& screens, const std::vector<MissionContent::Level>& levels,
                         const std::vector<Mission>& missions, LevelManager& levelManager);
};
