#include "level/BackKey.h"

#include "level/GameManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObjectAccess.h"

void BackKey::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    GameManager* game = flow.get();
    if (!game || game->isCompleted || game->isOver) return;
    // The briefing is on top: the back key closes it, as FLY! (or BACK) does.
    if (const Engine::GameObject* briefing = game->briefingPanel.get(); briefing && Engine::IsActiveInHierarchy(*briefing)) {
        Engine::SetActive(game->briefingPanel, false);
        return;
    }
    const Engine::GameObject* play = playPanel.get();
    const Engine::GameObject* pause = pausePanel.get();
    if (play && Engine::IsActiveSelf(*play))
        game->btn_pause();
    else if (pause && Engine::IsActiveSelf(*pause))
        game->btn_resume();
}
