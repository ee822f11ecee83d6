#pragma once
// The desktop input backend: pumps SDL's events once per frame, hands window events to the window
// and everything else, translated, to a DesktopInputRouter (keyboard, mouse, touch screens, game
// controllers with their motion sensors). Controllers are opened as they are plugged in; the first
// one connected drives the game. Without a window (tools, tests) pointer positions are taken as
// pixels of the world's display.

#include "platform/input/DesktopInputRouter.h"
#include "platform/input/InputBackend.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace Engine {

class SdlWindow;
class World;

class SdlInput : public InputBackend {
public:
    // `window` may be null.
    SdlInput(World& world, SdlWindow* window);
    ~SdlInput() override;

    void Poll(double unscaledTime, InputPoll& poll) override;
    void SetGyroscopeEnabled(bool enabled) override;

    // SDL's scancodes as the engine's keys (None for keys the game has no name for).
    static KeyCode KeyFromScancode(int scancode);

    DesktopInputRouter& router() { return _router; }
    // A short rumble of the controller that drives the game, where it has motors; false without one.
    bool Rumble(float seconds);

private:
    void Handle(const SDL_Event& event);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    void ReadSensors();
    _SDL_GameController* ActivePad() const;

    void ToPixels(float x, float y, float& px, float& py) const;

    World& _world;
    SdlWindow* _window;
    DesktopInputRouter _router;
    std::map<int32_t, _SDL_GameController*> _pads;   // by joystick instance id, in connection order
    int32_t _activePad = -1;
    bool _gyroWanted = false;
    bool _touchScreen = false;   // known before SDL has seen a touch
#ifdef __EMSCRIPTEN__
    // The phone's orientation as the browser reports it (degrees), read once per poll.
    static int OnDeviceOrientation(int, const void* event, void* self);
    bool _orientationSeen = false;
    bool _orientationFresh = false;
    float _beta = 0.0f, _gamma = 0.0f;
    int _screenAngle = 0;   // how far the screen is turned from the device's natural orientation
#endif
    bool _rightTrigger = false;
    bool _leftTrigger = false;
};

} // namespace Engine
