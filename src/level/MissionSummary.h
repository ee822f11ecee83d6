#pragma once
// What the result panels tell of the mission just flown: the coins it earned and how long it lasted,
// counted in game time from the mission's start to its outcome. It sits beside the panels, active
// from the start.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Text;
}

class MissionSummary : public Engine::Component {
public:
    Engine::Ref<Engine::Text> coinsEarned;
    Engine::Ref<Engine::Text> timeFlown;

    // Called when the mission starts (the scene's first frame).
    void Begin(int coins, float time);
    // The game time the mission started at.
    float startTime() const { return _startTime; }
    void Start() override;
    void Update() override;

private:
    int _startCoins = 0;
    float _startTime = 0.0f;
    bool _begun = false;
    bool _frozen = false;
};
