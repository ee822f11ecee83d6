#pragma once
// The mission's coin payer: every destroyed enemy pays 100..199 coins into the profile at once (so
// they survive a lost mission) and shows one of the reward visuals in turn. The shown balance
// follows the profile each frame.

#include "combat/ICoinPayer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <vector>

namespace Engine {
class Text;
}

class ScoreScript : public Engine::Component, public ICoinPayer {
public:
    static inline Engine::Ref<ScoreScript> instance;
    static constexpr int kCoinsLow = 100, kCoinsHigh = 199;

    std::vector<Engine::Ref<Engine::GameObject>> scoreobjects;
    int curentindex = 0;
    int score = 0;
    Engine::Ref<Engine::Text> textScore;

    void NewRandomObject() override;
    void Coinsadd();

    void Start() override;
    void Update() override;

private:
    void ShowScore();
};
