/*
 * Each timer gets its own copy of timew8, so a change affects only timers started afterwards.
 */
#include "effects/textscript.h"

#include "platform/runtime/GameObjectAccess.h"

void textscript::Update() { StartCoroutine(HideAfter(timew8)); }

Engine::Coroutine textscript::HideAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    Engine::SetActive(txtimage, false);
    Engine::SetActive(parent, false);
}
