/*
 * Scans a table of keys and scales in order each frame and stops at the first match: Alpha7 with
 * Alpha0 gives 0, not 1.
 */
#include "core/KeyPressPaused.h"

#include "platform/input/Input.h"
#include "platform/runtime/World.h"

#include <utility>

void KeyPressPaused::Update() {
    const std::pair<Engine::KeyCode, float> steps[] = {
        {motionSlow0, 0.0f}, {motionSlow1, 0.05f}, {motionMedium, 0.3f}, {motionFast, 1.0f}};
    for (const auto& [key, scale] : steps) {
        if (Engine::Input::GetKeyDown(key)) {
            Engine::Time::SetTimeScale(scale);
            return;
        }
    }
}
