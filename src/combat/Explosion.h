#pragma once
// On an explosion effect: when it starts, one sound at its position and a push on every body
// within Radius. It delivers no damage.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"

#include <vector>

class Explosion : public Engine::Component {
public:
    int Force = 0;
    int Radius = 0;   // world units
    std::vector<Engine::AudioClipRef> Sounds;

    void Start() override;
};
