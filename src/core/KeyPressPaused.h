#pragma once
// A debug aid: number keys set the game's time scale, to watch a fight in slow motion or freeze it.
// Checked each frame; of several keys pressed in the same frame the first in the order below wins.

#include "platform/runtime/Component.h"
#include "platform/input/KeyCode.h"

class KeyPressPaused : public Engine::Component {
public:
    Engine::KeyCode motionSlow0 = Engine::KeyCode::Alpha7;    // time scale 0
    Engine::KeyCode motionSlow1 = Engine::KeyCode::Alpha8;    // 0.05
    Engine::KeyCode motionMedium = Engine::KeyCode::Alpha9;   // 0.3
    Engine::KeyCode motionFast = Engine::KeyCode::Alpha0;     // 1

    void Update() override;
};
