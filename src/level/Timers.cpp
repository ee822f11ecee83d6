/*
 * A coroutine lowers the count and Update shows and judges it, both through timess. The coroutine
 * is started and stopped under one name, which Update relies on to halt it.
 */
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
    GameManager* flow = GameManager::Instance();
    // The first outcome stops the clock: the result panel keeps the seconds left it had.
    if (flow && flow->ended()) {
        StopCoroutine("LooseTime");
        return;
    }
    // Zero is still time left; the loss comes at -1. Putting the count back to 0 also means the
    // next Update reports no second time-out.
    const bool timedOut = timess < 0;
    if (timedOut) {
        StopCoroutine("LooseTime");
        timess = 0;
    }
    if (Statistics* hud = Statistics::instance.get()) hud->Time(timess);
    if (Engine::Text* text = Timess.get()) text->text = std::to_string(timess);
    if (!timedOut) return;
    for (const auto* plane : {&plane1, &plane2})
        Engine::SetActive(*plane, false);
    if (flow) flow->Lose(LossReason::TimeUp);
}
