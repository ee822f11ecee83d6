#include "effects/textoffscript.h"

#include "platform/runtime/GameObject.h"

void textoffscript::Start() { StartCoroutine(Hide(), "Hide"); }

Engine::Coroutine textoffscript::Hide() {
    co_await Engine::WaitForSeconds(kDelay);
    if (Engine::GameObject* text = txt.get()) text->SetActive(false);
}
