#pragma once
// A jet's engine heard: the loop of the AudioSource on the same object, pitched and made louder
// with the speed the object moves at (read from its motion each frame, so it follows whatever flies
// it), eased so a sudden change does not jump. Below IdleSpeed it sounds as at IdleSpeed, above
// FullSpeed as at FullSpeed. A paused game (time scale 0) leaves the sound where it was.

#include "platform/audio/AudioSource.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class EngineSound : public Engine::Component {
public:
    float IdleSpeed = 30.0f;    // units per second
    float FullSpeed = 120.0f;   // units per second
    float PitchLow = 0.75f;     // playback rate at IdleSpeed
    float PitchHigh = 1.45f;    // and at FullSpeed
    float VolumeLow = 0.35f;
    float VolumeHigh = 0.8f;
    float Response = 3.0f;      // per second: how quickly the sound follows the speed

    void Start() override;
    void Update() override;
    float speed() const { return _speed; }   // units per second, eased

private:
    Engine::Ref<Engine::AudioSource> _source;
    Engine::Vector3 _last;
    float _speed = 0.0f;
    bool _moved = false;   // a first speed has been read
};
