#pragma once
// A short-lived trigger volume: it logs the tag of whatever tagged Tag enters it and is removed
// `lifetime` seconds of game time after its first frame.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>

class TriggerEntering : public Engine::Component {
public:
    static inline Engine::Ref<TriggerEntering> instance;

    std::string Tag;
    float lifetime = 2.0f;   // seconds

    void Start() override;
    void OnTriggerEnter(Engine::Collider& other) override;
};
