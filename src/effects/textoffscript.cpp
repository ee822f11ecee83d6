#include "effects/textoffscript.h"

void textoffscript::Start() { StartCoroutine(Hide(), "Hide"); }

Engine::Coroutine textoffscript::Hide() {
    co_await Engine::WaitForSeconds(kDelay);
    if (Engine::GameObject* text = txt.get()) text->SetActive(false);
}
