#pragma once
// Warns while an enemy jet goes for one of the player's own targets (tagged "Base"): a short line
// on the HUD ("Hangars under attack") and the target's own marker, both flashing, so that losing
// the mission by it is never a surprise. A target is under attack while a jet that has taken it as
// its target is within `range` of it. Nothing is shown once the mission has ended.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>

namespace Engine {
class Text;
}

class OwnTargetAlarm : public Engine::Component {
public:
    Engine::Ref<Engine::Text> line;
    float range = 1500.0f;        // units between the attacking jet and the target
    float flashPeriod = 0.4f;     // seconds on, then as long off

    void Update() override;
    // The warning of this frame, "" when no own target is under attack.
    const std::string& warning() const { return _warning; }

private:
    bool UnderAttack(const Engine::GameObject& base) const;
    std::string _warning;
};
