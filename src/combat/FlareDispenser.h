#pragma once
// An aircraft's flares. Each release (FLARES, the F key, or an enemy pilot's own judgement) drops a
// burning flare behind the jet, and every homing missile chasing the jet at that moment may take it
// for the jet: the nearer the missile, the likelier (DecoyNear at point-blank, falling to DecoyFar
// at DecoyRange and beyond). A decoyed missile chases the flare and stops searching. The count is
// finite: what a mission hands out is all there is.
//
// An enemy dispenser with AutoRelease drops one when a missile chasing it comes within
// AutoReleaseDistance, once its reaction time has passed since the missile began to chase it.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

#include <vector>

class MoverMissile;

namespace Engine {
class Text;
}

class FlareDispenser : public Engine::Component {
public:
    FlareDispenser();

    int Flares = 0;                      // left
    float Cooldown = 1.0f;               // seconds between two releases
    float DecoyNear = 0.9f;              // chance of decoying a missile at distance 0
    float DecoyFar = 0.15f;              // ... at DecoyRange and beyond
    float DecoyRange = 600.0f;           // units
    float FlareLifeTime = 3.0f;          // seconds a flare burns
    Engine::ObjectTemplate Flare;        // dropped behind the jet; optional (a decoy still works)
    Engine::AudioClipRef Sound;
    Engine::Ref<Engine::Text> Counter;   // shows "FLARES n" when set

    bool AutoRelease = false;
    float AutoReleaseDistance = 400.0f;
    float ReactionTime = 0.6f;           // seconds

    // The message "ReleaseFlare": drops a flare when one is left and the cooldown has passed;
    // true when one was dropped.
    bool ReleaseFlare();
    // The homing missiles whose target is `jet`.
    static std::vector<MoverMissile*> Chasing(const Engine::GameObject& jet);
    // The chance that a flare decoys a missile `distance` units away.
    float DecoyChance(float distance) const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowCount();
    void OnReleaseFlare() { ReleaseFlare(); }

    float _lastRelease = -1e9f;
    float _chasedSince = -1.0f;   // when a missile began to chase this jet, or -1
};
