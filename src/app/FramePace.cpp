/*
 * Chooses the run loop's drawing rate from the pause state, the screen-awake request and the time
 * since the last input.
 */
#include "app/FramePace.h"

#include "platform/input/InputModule.h"
#include "platform/runtime/World.h"

namespace {

bool AnyInput(const Engine::InputModule& input) {
    if (!input.touches().empty() || input.AnyKey() || input.AnyKeyDown()) return true;
    for (int b = 0; b < Engine::InputModule::MouseButtonCount; ++b)
        if (input.MouseButton(b) || input.MouseButtonUp(b)) return true;
    return false;
}

} // namespace

FramePace::Rate FramePace::Next(const Engine::World& world) {
    const Engine::ApplicationServices& app = world.application();
    const bool stopped = app.paused() || world.timeScale() <= 0.0;
    if (app.screenAwakeRequested() && !stopped) return Rate::Full;
    const auto* input = world.GetModule<Engine::InputModule>();
    if (input && AnyInput(*input)) _lastInput = world.unscaledTime();
    // Measured in unscaled time, so it also runs out while time is stopped: input at 10.0 s holds
    // the low rate until 10.5 s.
    if (world.unscaledTime() - _lastInput < kInputLinger) return Rate::Low;
    return stopped ? Rate::Still : Rate::Low;
}
