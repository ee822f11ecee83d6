#pragma once
// The part of the aircraft indicator (the HUD component on the player's jet) that the flight layer
// reads: the jet's cockpit cameras. The HUD's Indicator derives from this class and keeps its camera
// list here; PlayerManager hands the listed cameras to the camera rig when the mission starts.

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <vector>

class IndicatorBase : public Engine::Component {
public:
    // May be empty; an empty entry is skipped.
    std::vector<Engine::Ref<Engine::Camera>> CockpitCamera;
};
