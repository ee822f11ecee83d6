#pragma once
// The headless input backend: tests and scripted runs say what the player does. Presses, touches
// and releases are queued and reach the game at the next frame, in the order given; sensor values,
// the pointer and axes are set and stay until changed. `At` schedules a step for a later frame.

#include "platform/input/InputBackend.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class World;

class ScriptedInput : public InputBackend {
public:
    using Step = std::function<void(ScriptedInput&)>;

    // The script of `world`'s input module, adding a module with a script when the world has none;
    // nullptr (and a log line) when its input module has another backend.
    static ScriptedInput* Install(World& world);

    void Poll(double unscaledTime, InputPoll& poll) override;
    void SetGyroscopeEnabled(bool enabled) override { _gyroscopeEnabled = enabled; }

    // --- queued events ------------------------------------------------------------------------
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void TapKey(KeyCode key);   // pressed and released before the next frame
    // Positions in pixels from the bottom-left corner.
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);
    void Tap(int fingerId, Vector2 position);   // down and up before the next frame
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void PressControl(std::string button);       // the on-screen controls ("Fire1")
    void ReleaseControl(std::string button);

    // --- values that stay -------------------------------------------------------------------
    void SetPointer(Vector2 position) { _state.pointer = position; }
    void SetAcceleration(Vector3 g);   // also makes the accelerometer present
    void SetAccelerometerPresent(bool present) { _state.accelerometerPresent = present; }
    void SetTouchScreen(bool present) { _state.touchScreen = present; }
    void SetGyroscopePresent(bool present) { _state.gyroscopePresent = present; }
    void SetGravity(Vector3 g) { _state.gravity = g; }
    void SetAttitude(Quaternion attitude) { _state.attitude = attitude; }
    void SetRotationRate(Vector3 radiansPerSecond) { _state.rotationRate = radiansPerSecond; }
    void SetAxis(std::string name, float value) { _state.axes[std::move(name)] = value; }
    void SetControlAxis(std::string name, float value) { _state.controlAxes[std::move(name)] = value; }

    // --- the timeline ---------------------------------------------------------------------------
    // Runs `step` just before the first poll at or after `unscaledTime` (seconds since the start).
    void At(double unscaledTime, Step step);

    bool gyroscopeEnabled() const { return _gyroscopeEnabled; }
    size_t queuedEvents() const { return _events.size(); }

private:
    void Queue(InputEvent event) { _events.push_back(std::move(event)); }

    std::vector<InputEvent> _events;
    std::map<int, Vector2> _fingers;   // where each finger down was last put
    DeviceState _state;
    std::multimap<double, Step> _timeline;
    bool _gyroscopeEnabled = false;
};

} // namespace Engine
