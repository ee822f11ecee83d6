#include "level/ScoreScript.h"

#include "core/Preferences.h"
#include "platform/math/Random.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Text.h"

void ScoreScript::Start() {
    instance = this;
    if (Preferences* p = Preferences::Instance()) score = p->Score();
    ShowScore();
}

void ScoreScript::Update() {
    if (Preferences* p = Preferences::Instance()) score = p->Score();
    ShowScore();
}

void ScoreScript::ShowScore() {
    if (Engine::Text* text = textScore.get()) text->text = std::to_string(score);
}

void ScoreScript::NewRandomObject() {
    // Without reward visuals there is nothing to show, but the coins are still owed.
    if (!scoreobjects.empty()) {
        const int drawn = Engine::Random::Range(0, static_cast<int>(scoreobjects.size()));
        if (curentindex >= 0 && curentindex < static_cast<int>(scoreobjects.size()))
            Engine::SetActive(scoreobjects[static_cast<size_t>(curentindex)], false);
        curentindex = drawn;
        Engine::SetActive(scoreobjects[static_cast<size_t>(curentindex)], true);
    }
    Coinsadd();
}

void ScoreScript::Coinsadd() {
    const int coins = Engine::Random::Range(kCoinsLow, kCoinsHigh + 1);
    Preferences* p = Preferences::Instance();
    // From the balance itself: the shown score may not have caught up with a purchase this frame.
    score = Preferences::Plus(p ? p->Score() : score, coins);
    ShowScore();
    if (p) p->SetScore(score);
    Engine::Debug::Log(fmt::format("Coins +{} (balance {})", coins, score));
}
