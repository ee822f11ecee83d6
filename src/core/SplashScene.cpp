/*
 * Start returns at once and a coroutine does the waiting, so frames keep running; a time scale of
 * 0 would hold the splash screen.
 */
#include "core/SplashScene.h"

#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/World.h"

void SplashScene::Start() {
    Engine::Application::StartActivityIndicator();
    Engine::Debug::Logf("Splash screen shown, busy indicator on; {} loads in {} s", NextScene, WaitSeconds);
    StartCoroutine(LoadNextScene(), "LoadNextScene");
}

Engine::Coroutine SplashScene::LoadNextScene() {
    co_await Engine::WaitForSeconds(WaitSeconds);
    Engine::SceneManager::LoadScene(NextScene);
}
