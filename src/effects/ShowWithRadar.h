#pragma once
// Shows the image on its object only while `Radar` is drawn (enabled, on an active object, and
// shown): the plate under the radar comes and goes with it, in pauses and menus too.

#include "hud/RadarSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class ShowWithRadar : public Engine::Component {
public:
    Engine::Ref<RadarSystem> Radar;

    void LateUpdate() override;
};
