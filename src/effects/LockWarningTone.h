#pragma once
// The warning a pilot hears while an enemy missile is locked on to the jet: the looping tone of
// the AudioSource on the same object, playing from the first "MissileLocked" message with true until
// one with false (or until the object goes). Several lockers at once are counted, so the tone stops
// only when the last of them lets go.

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"

class LockWarningTone : public Engine::Component {
public:
    static constexpr const char* kMessage = "MissileLocked";

    LockWarningTone();
    // One locker more (true) or one fewer (false).
    void MissileLocked(bool locked);
    bool sounding() const { return _locks > 0; }

    void OnDisable() override;

private:
    int _locks = 0;
};
