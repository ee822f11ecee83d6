#pragma once
// The loading screen between level selection (or a mission's Replay) and the mission: a bar that
// fills in fixed timed steps, then the mission scene. The bar measures no real progress; the level
// to play is already in the profile.
//
// The fill doubles from 0.1 every step (0.1, 0.2, 0.4, 0.8, then a full bar); only the last step
// sets `value` to exactly 1.0, which is what sends the screen on to the mission.

#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

class LoadingScene : public Engine::Component {
public:
    static constexpr const char* kNextScene = "GamePlay";

    Engine::Ref<Engine::Image> LoadingBar;
    float timetoWait = 1.0f;   // seconds of game time per step
    float value = 0.1f;        // the next fill to show

    void Start() override;
    void Update() override;

private:
    Engine::Coroutine Loadding();
};
