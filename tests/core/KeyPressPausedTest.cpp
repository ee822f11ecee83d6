/*
 * Taps scripted number keys and reads the world's time scale a frame later, to pin down which
 * scale a key sets, which of two keys wins and that holding a key does not repeat it. The cases
 * share one world, so a case starts from the scale the one before it left.
 */
#include "core/KeyPressPaused.h"
#include "platform/input/KeyCode.h"
#include "platform/backends/scripted/ScriptedInput.h"
#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::KeyCode;

TEST(KeyPressPaused, NumberKeysSetTheTimeScaleAndTheFirstInOrderWins) {
    Engine::Testing::TestWorld w;
    Engine::ScriptedInput* input = Engine::ScriptedInput::Install(w.world());
    ASSERT_NE(input, nullptr);
    w->CreateGameObject("Debug")->AddComponent<KeyPressPaused>();
    w.Frame();

    // Row order matters: Alpha6 expects 0.3 because the Alpha9 row just before it set that.
    const struct {
        std::vector<KeyCode> pressed;
        double scale;
    } cases[] = {
        {{KeyCode::Alpha7}, 0.0},
        {{KeyCode::Alpha0}, 1.0},
        {{KeyCode::Alpha8}, 0.05},
        {{KeyCode::Alpha9}, 0.3},
        {{KeyCode::Alpha6}, 0.3},                    // not one of ours: unchanged
        {{KeyCode::Alpha0, KeyCode::Alpha7}, 0.0},   // motionSlow0 is checked first
        {{KeyCode::Alpha9, KeyCode::Alpha8}, 0.05},
    };
    for (const auto& c : cases) {
        for (KeyCode key : c.pressed) input->TapKey(key);
        w.Frame();
        EXPECT_FLOAT_EQ(static_cast<float>(w->timeScale()), static_cast<float>(c.scale))
            << Engine::KeyCodeName(c.pressed.front());
    }

    // A held key acts once, when it goes down: a later change by another key stays.
    input->PressKey(KeyCode::Alpha7);
    w.Frame();
    w->SetTimeScale(1.0);
    // If the held key acted on every frame, these three would pull the scale back to 0.
    w.Frames(3);
    EXPECT_EQ(w->timeScale(), 1.0);
}

} // namespace
