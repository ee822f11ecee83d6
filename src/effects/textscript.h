#pragma once
// A text that goes after a while: each frame while it is active it starts a timer of `timew8`
// seconds of game time; whenever one runs out it deactivates `txtimage` and then `parent`. The first
// runs out `timew8` seconds after the component became active.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class textscript : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> txtimage, parent;
    float timew8 = 0.0f;   // seconds

    void Update() override;

private:
    Engine::Coroutine HideAfter(float seconds);
};
