#pragma once
// The input of an automated player (a script, a bot), laid over the device's own backend so both
// reach the game: in a headless run over the scripted backend, on the desktop over SDL's. The
// automated player has a device mapping of its own, the same desktop router a person's mouse,
// fingers and pad go through, so its fingers go to the on-screen controls, then to the UI's hit
// testing, and its pad's stick and fire button to the touch-controls kit.
//
// Pointer actions are queued and run at the polls that follow, one action a poll, so a press and
// its release fall in different frames as a finger's would. Keys, the stick and the fire button
// go straight to the router and reach the game at the next poll.
//
// Merging with the device: events of the device first, then the automated player's; of the axes
// the larger deflection wins; once the automated player has set the tilt or the gyroscope's
// presence, its sensors replace the device's.

#include "platform/input/DesktopInputRouter.h"
#include "platform/input/InputBackend.h"

#include <deque>
#include <functional>
#include <memory>

namespace Engine {

class World;

class AutomationInput : public InputBackend {
public:
    // The automated player's fingers are UI pointers from here up.
    static constexpr int kFirstPointer = 100;

    // Runs at a poll; returns true when done, false to run again at the next poll.
    using Action = std::function<bool(DesktopInputRouter& router, double unscaledTime)>;

    // The overlay of `world`'s input module, laid over its backend the first time; nullptr (and a
    // log line) when the world has no input module.
    static AutomationInput* Install(World& world);

    AutomationInput(World& world, std::unique_ptr<InputBackend> device);

    void Poll(double unscaledTime, InputPoll& poll) override;
    void SetGyroscopeEnabled(bool enabled) override { _device->SetGyroscopeEnabled(enabled); }

    void Queue(Action action) { _actions.push_back(std::move(action)); }
    bool busy() const { return !_actions.empty(); }

    // Keys, the pad's stick and fire button: at once (the game reads them at the next poll).
    DesktopInputRouter& router() { return _router; }
    // A phone's tilt, in device g (see DeviceState), held still.
    void Tilt(Vector3 g);
    void SetGyroscopePresent(bool present);

    InputBackend& device() { return *_device; }

private:
    std::unique_ptr<InputBackend> _device;
    DesktopInputRouter _router;
    std::deque<Action> _actions;
    bool _ownsAccelerometer = false;
    bool _ownsGyroscope = false;
    bool _accelerometer = false;
    bool _gyroscope = false;
};

} // namespace Engine
