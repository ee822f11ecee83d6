/*
 * Update turns the distance moved since the last reading into a speed, eases it and maps it to
 * pitch and volume; Start supplies the first position to measure from.
 */
#include "effects/EngineSound.h"

#include "platform/math/Mathf.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

void EngineSound::Start() {
    _source = GetComponent<Engine::AudioSource>();
    _last = transform().position();
    _speed = IdleSpeed;
}

void EngineSound::Update() {
    Engine::AudioSource* source = _source.get();
    const float dt = Engine::Time::deltaTime();
    if (!source || dt <= 0.0f) return;
    const Engine::Vector3 here = transform().position();
    // With the default FullSpeed the cap is 240, which limits how far one jump in position can
    // push the eased speed.
    const float now = std::min((here - _last).magnitude() / dt, 2.0f * FullSpeed);   // a respawn is no speed
    _last = here;
    // The first reading jumps straight there; after it the sound eases towards the speed.
    _speed = _moved ? Engine::Mathf::Lerp(_speed, now, 1.0f - std::exp(-Response * dt)) : now;
    _moved = true;
    // With the defaults, a speed of 75 gives k 0.5, pitch 1.1 and volume 0.575.
    const float k = Engine::Mathf::InverseLerp(IdleSpeed, FullSpeed, _speed);
    source->pitch = Engine::Mathf::Lerp(PitchLow, PitchHigh, k);
    source->volume = Engine::Mathf::Lerp(VolumeLow, VolumeHigh, k);
}
