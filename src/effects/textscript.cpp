#include "effects/textscript.h"

#include "platform/runtime/GameObject.h"

void textscript::Update() { StartCoroutine(HideAfter(timew8)); }

Engine::Coroutine textscript::HideAfter(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (Engine::GameObject* image = txtimage.get()) image->SetActive(false);
    if (Engine::GameObject* holder = parent.get()) holder->SetActive(false);
}
