#pragma once
// Warns the player of missiles chasing their jet: while one homes on it, a warning tone loops, a
// flashing MISSILE line shows over the view with an arrow at the edge pointing the way the nearest
// one comes from (as seen from the view on screen), and each chasing missile shows on the radar as
// a red blip.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/render/Texture2D.h"

#include <memory>

namespace Engine {
class AudioSource;
}
class RadarSystem;

class MissileWarning : public Engine::Component {
public:
    Engine::AudioClipRef Tone;                   // looped while a missile chases the jet
    std::shared_ptr<Engine::Texture2D> Arrow;    // points up; turned toward the threat
    std::shared_ptr<Engine::Texture2D> Blip;     // a chasing missile on the radar
    Engine::Ref<RadarSystem> Radar;              // found on the same object when unset

    // Missiles chasing the jet now (updated each frame).
    int chasing() const { return _chasing; }
    // How far the nearest of them is, units, as the warning shows it; meaningless with none.
    float nearest() const { return _nearest; }

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

private:
    int _chasing = 0;
    float _nearest = 0.0f;
    Engine::Ref<Engine::AudioSource> _source;
};
