#pragma once
// The phone's back key (Escape on the desktop) in a mission: over the briefing it closes it, during
// play it pauses, on the pause panel it resumes, through the game flow's own handlers. It does nothing
// over a result panel or another panel the game flow has opened.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class GameManager;

class BackKey : public Engine::Component {
public:
    Engine::Ref<GameManager> flow;
    Engine::Ref<Engine::GameObject> playPanel, pausePanel;

    void Update() override;
};
