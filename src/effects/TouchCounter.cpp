/*
 * LateUpdate counts ended touches and turns the second into a change of state through Switch,
 * which keeps the Button object in step with OnOffButton. Update writes the readouts and, without
 * latch, undoes the switch one frame later. Each counted tap starts its own ForgetTap timer, and
 * they all clear the same tapCount.
 */
#include "effects/TouchCounter.h"

#include "platform/input/Input.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"

#include <string>

void TouchCounter::Update() {
    if (Engine::Text* t = TouchCount.get()) t->text = std::to_string(Engine::Input::touchCount());
    if (Engine::Text* t = TapCount.get()) t->text = std::to_string(tapCount);
    if (Engine::Text* t = OnoFF.get()) t->text = std::to_string(OnOffButton);
    if (OnOffButton == kOn && !latch) {
        Switch(kOff);
        tapCount = 0;
    }
}

void TouchCounter::LateUpdate() {
    // Only touch 0 is examined, and the count is tested first so that it exists.
    if (Engine::Input::touchCount() > 0 && Engine::Input::GetTouch(0).phase == Engine::TouchPhase::Ended &&
        Counts(Engine::Input::GetTouch(0))) {
        ++tapCount;
        StartCoroutine(ForgetTap());
    }
    if (tapCount != 2) return;
    if (OnOffButton == kOff) {
        Switch(kOn);
        tapCount = 0;
    } else if (latch && OnOffButton == kOn) {
        Switch(kOff);
        tapCount = 0;
    }
}

bool TouchCounter::Counts(const Engine::Touch& touch) const {
    if (!openViewOnly) return true;
    if (const auto* controls = Engine::OnScreenControls::Active(); controls && controls->WouldTake(touch.position)) return false;
    return !Engine::UiSystem::Of(world()).Raycast(touch.position);
}

void TouchCounter::Switch(int state) {
    OnOffButton = state;
    Engine::SetActive(Button, state == kOn);
}

Engine::Coroutine TouchCounter::ForgetTap() {
    co_await Engine::WaitForSeconds(kTapWindow);
    // Taps at 0 and 0.6 seconds make no pair: the first timer clears the count at 0.5.
    tapCount = 0;
}
