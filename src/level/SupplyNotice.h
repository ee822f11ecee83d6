#pragma once
// The notice a missile mission opens with when the player carries fewer missiles than it has
// enemies to destroy: how many there are against how many are needed, and where more come from
// (coins from any kill, gun missions included, buy them in the main menu's shop; a video pays one).
// It shows from the mission's start and goes ShowSeconds of game time later (the briefing first).

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>

namespace Engine {
class Text;
}

class SupplyNotice : public Engine::Component {
public:
    static constexpr float kShowSeconds = 12.0f;

    Engine::Ref<Engine::GameObject> panel;   // shown while the notice is up
    Engine::Ref<Engine::Text> text;

    // The notice for `have` missiles against `need` enemies; empty when they suffice.
    static std::string Message(int have, int need);

    void Start() override;

private:
    Engine::Coroutine HideLater();
};
