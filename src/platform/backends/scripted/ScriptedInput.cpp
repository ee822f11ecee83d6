/*
 * Supplies input from code instead of a device. The key, touch, mouse and control methods queue
 * events, and At schedules steps that may call those same methods later. Each Poll runs the steps
 * that are due, then hands over the queued events and a copy of the lasting state.
 */
#include "platform/backends/scripted/ScriptedInput.h"

#include "platform/input/AutomationInput.h"
#include "platform/runtime/Debug.h"
#include "platform/input/InputModule.h"
#include "platform/runtime/World.h"

namespace Engine {

ScriptedInput* ScriptedInput::Install(World& world) {
    if (InputModule* existing = world.GetModule<InputModule>()) {
        InputBackend* backend = &existing->backend();
        // An automated player's overlay sits on top of the device it was laid over.
        if (auto* overlay = dynamic_cast<AutomationInput*>(backend)) backend = &overlay->device();
        auto* script = dynamic_cast<ScriptedInput*>(backend);
        if (!script) Debug::LogError("ScriptedInput::Install: the world already reads another input backend");
        return script;
    }
    auto backend = std::make_unique<ScriptedInput>();
    // Taken before the backend is moved into its module, which owns it from then on.
    ScriptedInput* script = backend.get();
    world.AddModule(std::make_unique<InputModule>(std::move(backend)));
    return script;
}

void ScriptedInput::Poll(double unscaledTime, InputPoll& poll) {
    // A step may schedule more steps; those that are already due run in this same poll.
    while (!_timeline.empty() && _timeline.begin()->first <= unscaledTime + 1e-9) {
        // The step leaves the timeline before it runs: it may schedule an earlier one, and erasing
        // the first entry afterwards could then remove the wrong step.
        Step step = std::move(_timeline.begin()->second);
        _timeline.erase(_timeline.begin());
        step(*this);
    }
    // Collected after the steps, so what they queue goes out in this poll. The clear makes sure
    // that the moved-from queue starts empty.
    poll.events = std::move(_events);
    _events.clear();
    poll.state = _state;
}

void ScriptedInput::PressKey(KeyCode key) {
    Queue({.kind = InputEvent::Kind::KeyDown, .key = key});
    // A scripted keyboard has no bindings: the raw press is the key itself.
    _state.lastKeyDown = key;
    ++_state.keyDowns;
}
void ScriptedInput::ReleaseKey(KeyCode key) { Queue({.kind = InputEvent::Kind::KeyUp, .key = key}); }
// Both events reach the same poll, so the game sees the key go down and up in one go.
void ScriptedInput::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    _fingers[fingerId] = position;
    Queue({.kind = InputEvent::Kind::TouchDown, .id = fingerId, .position = position});
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    _fingers[fingerId] = position;
    Queue({.kind = InputEvent::Kind::TouchMove, .id = fingerId, .position = position});
}

void ScriptedInput::TouchUp(int fingerId) {
    // The finger is lifted where it last was, so its position is read before the entry is erased.
    // For a finger never put down, the lookup makes a default entry, which the next line removes.
    Queue({.kind = InputEvent::Kind::TouchUp, .id = fingerId, .position = _fingers[fingerId]});
    _fingers.erase(fingerId);
}

void ScriptedInput::TouchCancel(int fingerId) {
    Queue({.kind = InputEvent::Kind::TouchCancel, .id = fingerId, .position = _fingers[fingerId]});
    _fingers.erase(fingerId);
}

void ScriptedInput::Tap(int fingerId, Vector2 position) {
    TouchDown(fingerId, position);
    TouchUp(fingerId);
}

void ScriptedInput::PressMouseButton(int button) { Queue({.kind = InputEvent::Kind::MouseDown, .id = button}); }
void ScriptedInput::ReleaseMouseButton(int button) { Queue({.kind = InputEvent::Kind::MouseUp, .id = button}); }

void ScriptedInput::PressControl(std::string button) {
    Queue({.kind = InputEvent::Kind::ControlDown, .name = std::move(button)});
}
void ScriptedInput::ReleaseControl(std::string button) {
    Queue({.kind = InputEvent::Kind::ControlUp, .name = std::move(button)});
}

// Acceleration is state, not an event: every later poll reports it until it is set again, and the
// accelerometer stays present.
void ScriptedInput::SetAcceleration(Vector3 g) {
    _state.accelerometerPresent = true;
    _state.acceleration = g;
}

void ScriptedInput::At(double unscaledTime, Step step) {
    // An empty step is dropped here because Poll calls each step without checking. A time already
    // past runs in the next Poll, or in the current one when a step schedules it.
    if (step) _timeline.emplace(unscaledTime, std::move(step));
}

} // namespace Engine
