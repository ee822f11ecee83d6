/*
 * One coroutine walks the list through the public index i, which is both its starting point and
 * its record of progress.
 */
#include "effects/PlayAnimatins.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Animation.h"

void PlayAnimatins::Start() { StartCoroutine(Reveal(), "Reveal"); }

Engine::Coroutine PlayAnimatins::Reveal() {
    co_await Engine::WaitForSeconds(TimeToAnimate);
    for (int step = 0; step < kSteps; ++step) {
        // Checked before each access: with three entries, the fourth pass finds i at 3 and ends.
        if (i < 0 || i >= static_cast<int>(UI.size())) co_return;
        if (Engine::GameObject* element = UI[i].get()) {
            if (auto* animation = Engine::ComponentOf<Engine::Animation>(*element)) animation->SetEnabled(true);
            if (auto* sound = Engine::ComponentOf<Engine::AudioSource>(*element)) sound->SetEnabled(true);
        }
        // Leaves before the increment, so a full run from 0 ends with i at 9.
        if (step == kSteps - 1) break;
        ++i;
        co_await Engine::WaitForSeconds(TimeToAnimate);
    }
    StopAllCoroutines();
}
