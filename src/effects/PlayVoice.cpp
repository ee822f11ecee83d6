/*
 * The waits add up: 2, 3 and 4 seconds activate the objects at 2, 5 and 9.
 */
#include "effects/PlayVoice.h"

#include "platform/runtime/GameObjectAccess.h"

void PlayVoice::Start() { StartCoroutine(Play(), "Play"); }

Engine::Coroutine PlayVoice::Play() {
    // The waits are copied here, so later changes to them have no effect.
    const std::pair<Engine::Ref<Engine::GameObject>*, float> lines[] = {
        {&Sound1, waitForSound1}, {&Sound2, waitForSound2}, {&Sound3, waitForSound3}};
    for (const auto& [sound, wait] : lines) {
        co_await Engine::WaitForSeconds(wait);
        Engine::SetActive(*sound, true);
    }
}
