#pragma once
// Hides `txt` 0.8 seconds of game time after it starts.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class textoffscript : public Engine::Component {
public:
    static constexpr float kDelay = 0.8f;   // seconds

    Engine::Ref<Engine::GameObject> txt;

    void Start() override;

private:
    Engine::Coroutine Hide();
};
