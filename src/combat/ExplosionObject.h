#pragma once
// Scatters debris when it starts: Num pieces from DebrisTemplate around its position, each pushed
// at random and removed after LifeTimeObject seconds, with one sound.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/math/Vector3.h"

#include <vector>

class ExplosionObject : public Engine::Component {
public:
    // Per-axis maximum of the random force on each piece.
    Engine::Vector3 Force;
    Engine::ObjectTemplate DebrisTemplate;
    int Num = 0;
    // Uniform scale of each piece; with RandomScale a whole number in [1, Scale - 1].
    int Scale = 20;
    std::vector<Engine::AudioClipRef> Sounds;
    float LifeTimeObject = 2.0f;   // seconds
    bool RandomScale = false;

    void Start() override;
};
