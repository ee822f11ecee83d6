/*
 * Counts lockers, and touches the AudioSource only when the count leaves zero or returns to it.
 */
#include "effects/LockWarningTone.h"

#include <algorithm>

LockWarningTone::LockWarningTone() { Receive(kMessage, &LockWarningTone::MissileLocked); }

void LockWarningTone::MissileLocked(bool locked) {
    auto* source = GetComponent<Engine::AudioSource>();
    const bool was = _locks > 0;
    // An unmatched false stays at 0; from -1, the next true would reach only 0 and start nothing.
    _locks = std::max(0, _locks + (locked ? 1 : -1));
    if (!source || was == (_locks > 0)) return;
    if (_locks > 0) {
        source->loop = true;
        source->Play();
    } else {
        source->Stop();
    }
}

void LockWarningTone::OnDisable() {
    _locks = 0;
    if (auto* source = GetComponent<Engine::AudioSource>()) source->Stop();
}
