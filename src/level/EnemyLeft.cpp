#include "level/EnemyLeft.h"

#include "level/GameManager.h"
#include "platform/ui/Text.h"

void EnemyLeft::Awake() { instance = this; }

void EnemyLeft::Start() { myenemiesleft = enterTotalEnimes; }

void EnemyLeft::Update() {
    if (myenemiesleft == 0 && !_completionStarted) {
        _completionStarted = true;
        StartCoroutine(LevellCom(), "LevellCom");
    }
    if (myenemiesleft < 0) myenemiesleft = 0;
    if (Engine::Text* text = finalEnemyShowText.get())
        text->text = std::to_string(myenemiesleft) + "/" + std::to_string(enterTotalEnimes);
}

Engine::Coroutine EnemyLeft::LevellCom() {
    co_await Engine::WaitForSeconds(kCompletionDelay);
    if (GameManager* flow = GameManager::Instance()) flow->LevelComplete(false);
}
