#include "effects/PlayAnimatins.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animation.h"

void PlayAnimatins::Start() { StartCoroutine(Reveal(), "Reveal"); }

Engine::Coroutine PlayAnimatins::Reveal() {
    co_await Engine::WaitForSeconds(TimeToAnimate);
    for (int step = 0; step < kSteps; ++step) {
        if (i < 0 || i >= static_cast<int>(UI.size())) co_return;
        if (Engine::GameObject* element = UI[i].get()) {
            if (auto* animation = element->GetComponent<Engine::Animation>()) animation->SetEnabled(true);
            if (auto* sound = element->GetComponent<Engine::AudioSource>()) sound->SetEnabled(true);
        }
        if (step == kSteps - 1) break;
        ++i;
        co_await Engine::WaitForSeconds(TimeToAnimate);
    }
    StopAllCoroutines();
}
