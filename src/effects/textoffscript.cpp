/*
 * Start leaves the wait to a coroutine that hides the object once.
 */
#include "effects/textoffscript.h"

#include "platform/runtime/GameObjectAccess.h"

void textoffscript::Start() { StartCoroutine(Hide(), "Hide"); }

Engine::Coroutine textoffscript::Hide() {
    co_await Engine::WaitForSeconds(kDelay);
    Engine::SetActive(txt, false);
}
