#pragma once
// Keeps its scene object alive across scene loads: only the first object of the whole run that carries
// one. Any later one, in any scene, destroys its own scene object when it wakes.

#include "platform/runtime/Component.h"

class DontDestroyOnLoad : public Engine::Component {
public:
    // Set once the first keep-alive object of the run has been kept.
    static inline bool created = false;

    void Awake() override;
};
