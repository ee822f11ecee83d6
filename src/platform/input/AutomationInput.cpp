/*
 * Each poll first lets the wrapped backend fill the snapshot, then runs the action at the head of
 * the queue against a private router, and finally adds that router's events and state on top.
 * Install must put the overlay in place before anything here reaches the game. The ownership
 * flags, set by Tilt and SetGyroscopePresent and not cleared again here, decide whose sensor
 * values survive.
 */
#include "platform/input/AutomationInput.h"

#include "platform/input/InputModule.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <cmath>

namespace Engine {

namespace {

// A name missing from `into` starts at 0, and a tie keeps the value already there: -0.4 merged
// with 0.3 stays -0.4.
void MergeAxes(std::map<std::string, float, std::less<>>& into, const std::map<std::string, float, std::less<>>& from) {
    for (const auto& [name, value] : from) {
        float& mine = into[name];
        if (std::fabs(value) > std::fabs(mine)) mine = value;
    }
}

} // namespace

AutomationInput* AutomationInput::Install(World& world) {
    InputModule* module = world.GetModule<InputModule>();
    if (!module) {
        Debug::LogError("AutomationInput::Install: the world has no input module");
        return nullptr;
    }
    if (auto* existing = dynamic_cast<AutomationInput*>(&module->backend())) return existing;
    // The old backend only becomes available from ReplaceBackend, so the overlay starts with no
    // device and receives it two lines later.
    auto overlay = std::make_unique<AutomationInput>(world, nullptr);
    AutomationInput* raw = overlay.get();
    raw->_device = module->ReplaceBackend(std::move(overlay));
    return raw;
}

AutomationInput::AutomationInput(World& world, std::unique_ptr<InputBackend> device)
    : _device(std::move(device)), _router(world, kFirstPointer) {}

void AutomationInput::Tilt(Vector3 g) {
    _router.SteadyAcceleration(g);
    _ownsAccelerometer = true;
    _accelerometer = true;
}

void AutomationInput::SetGyroscopePresent(bool present) {
    _gyroscope = present;
    _ownsGyroscope = true;
    // SetPadSensors sets both flags, so the accelerometer's is passed along; false would zero a
    // tilt already set.
    _router.SetPadSensors(_accelerometer, present);
}

void AutomationInput::Poll(double unscaledTime, InputPoll& poll) {
    if (_device) _device->Poll(unscaledTime, poll);
    if (!_actions.empty()) {
        // The action may queue more; those wait for their own polls.
        Action action = std::move(_actions.front());
        // Taken off before it runs, since the action may append to this queue; an unfinished one
        // returns to the front, ahead of what it queued.
        _actions.pop_front();
        if (!action(_router, unscaledTime)) _actions.push_front(std::move(action));
    }
    InputPoll mine;
    _router.TakePoll(unscaledTime, mine);
    for (auto& event : mine.events) poll.events.push_back(std::move(event));

    DeviceState& state = poll.state;
    MergeAxes(state.axes, mine.state.axes);
    MergeAxes(state.controlAxes, mine.state.controlAxes);
    if (_ownsAccelerometer) {
        state.accelerometerPresent = mine.state.accelerometerPresent;
        state.acceleration = mine.state.acceleration;
        state.gravity = mine.state.gravity;
    }
    if (_ownsGyroscope) {
        state.gyroscopePresent = mine.state.gyroscopePresent;
        state.attitude = mine.state.attitude;
        state.rotationRate = mine.state.rotationRate;
        if (_ownsAccelerometer) state.gravity = mine.state.gravity;
    }
}

} // namespace Engine
