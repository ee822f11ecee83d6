#include "level/Timers.h"

#include "level/GameManager.h"
#include "level/Statistics.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Text.h"

void Timers::Start() {
    instance = this;
    StartCoroutine(LooseTime(), "LooseTime");
}

Engine::Coroutine Timers::LooseTime() {
    for (;;) {
        co_await Engine::WaitForSeconds(1.0f);
        --timess;
    }
}

void Timers::Update() {
    if (Statistics* hud = Statistics::instance.get()) hud->Time(timess);
    if (Engine::Text* text = Timess.get()) text->text = std::to_string(timess);
    if (timess >= 0) return;
    StopCoroutine("LooseTime");
    timess = 0;
    for (const auto* plane : {&plane1, &plane2})
        Engine::SetActive(*plane, false);
    if (GameManager* flow = GameManager::Instance()) flow->GameOver();
}
