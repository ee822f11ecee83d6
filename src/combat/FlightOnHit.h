#pragma once
// Crash damage: a contact of the aircraft with scenery whose tag is listed in Tag (and is not the
// airport's) sends the aircraft's own components "ApplyDamage" with Damage, the scenery as the
// Owner. Each new contact counts once; staying in contact does not repeat it.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {
struct Collision;
}

class FlightOnHit : public Engine::Component {
public:
    std::vector<std::string> Tag{"Scene"};
    // Surfaces that never hurt (runways), even when also listed in Tag.
    std::string AirportTag = "Airport";
    int Damage = 100;
    std::vector<Engine::AudioClipRef> SoundOnHit;
    bool hit = false;   // the result of the last contact test

    void OnCollisionEnter(const Engine::Collision& collision) override;
};
