#pragma once
// The splash screen: shows the platform's busy indicator (the platform hides it), waits, then loads
// the main menu. The wait is in game time.

#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"

#include <string>

class SplashScene : public Engine::Component {
public:
    float WaitSeconds = 5.0f;
    std::string NextScene = "MainMenu";

    void Start() override;

private:
    Engine::Coroutine LoadNextScene();
};
