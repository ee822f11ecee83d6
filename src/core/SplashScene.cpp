#include "core/SplashScene.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

void SplashScene::Start() {
    Engine::Application::StartActivityIndicator();
    Engine::Debug::Logf("Splash screen shown, busy indicator on; {} loads in {} s", NextScene, WaitSeconds);
    StartCoroutine(LoadNextScene(), "LoadNextScene");
}

Engine::Coroutine SplashScene::LoadNextScene() {
    co_await Engine::WaitForSeconds(WaitSeconds);
    Engine::SceneManager::LoadScene(NextScene);
}
