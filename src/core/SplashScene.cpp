/*
 * Start launches a coroutine and returns, so frames keep running during the wait; the scene to
 * load is read from NextScene when the wait ends.
 */
#include "core/SplashScene.h"

#include "menus/LevelSelection.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

void SplashScene::Start() {
    LevelSelection::startDialog();
    Engine::Debug::Logf("Splash screen shown, busy indicator on; {} loads in {} s", NextScene, WaitSeconds);
    StartCoroutine(LoadNextScene(), "LoadNextScene");
}

Engine::Coroutine SplashScene::LoadNextScene() {
    co_await Engine::WaitForSeconds(WaitSeconds);
    Engine::SceneManager::LoadScene(NextScene);
}
