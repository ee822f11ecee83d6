#pragma once
// Device input for one world. At the start of every frame (PollInput) it asks its backend for what
// happened since the last frame and latches one snapshot that the whole frame reads through the
// Input, TouchControls, SystemInfo and Gyroscope facades, so every component sees the same touches
// and "down this frame" is true in exactly one frame.
//
// Events that arrive faster than frames are spread over frames rather than lost: a key pressed and
// released between two frames is down in one frame and up in the next; a quick tap shows Began in
// one frame and Ended in the next.

#include "platform/runtime/EngineModule.h"
#include "platform/input/Gyroscope.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputBindings.h"
#include "platform/input/Touch.h"

#include <bitset>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class InputModule : public EngineModule {
public:
    static constexpr int MouseButtonCount = 8;
    // Two taps form a double tap when the second begins within this long (unscaled seconds) of the
    // first one's end, within this many pixels of it.
    static constexpr double TapInterval = 0.3;
    static constexpr float TapRadius = 60.0f;

    explicit InputModule(std::unique_ptr<InputBackend> backend);

    // The input module of the current world, or nullptr.
    static InputModule* Current();

    InputBackend& backend() { return *_backend; }
    // The keys and pad buttons of the game's actions, which the desktop router applies as they change.
    InputBindings& bindings() { return _bindings; }
    const InputBindings& bindings() const { return _bindings; }
    // Puts `backend` in the place of the current one and hands the old one back (an overlay takes
    // it inside itself). Takes effect at the next poll.
    std::unique_ptr<InputBackend> ReplaceBackend(std::unique_ptr<InputBackend> backend);
    // Takes the bindings the world's preference store holds.
    void OnAttach(World& world) override {
        _world = &world;
        _bindings.Load();
    }
    void PollInput() override;
    // Hears every poll of the backend, before the module applies it: what a recorder keeps. A
    // backend playing such polls back (ReplayInput) repeats the frames' input exactly.
    std::function<void(const InputPoll&)> onPoll;
    // Whether anything is held or waiting (keys, buttons, fingers, deferred events): a recording
    // that starts quiet plays back from a fresh module.
    bool Quiet() const;
    // Lets go of everything held and forgets what waits, as a fresh module.
    void Forget();

    // --- the frame's snapshot --------------------------------------------------------------
    const std::vector<Touch>& touches() const { return _touchList; }
    bool Key(KeyCode key) const { return Index(key) >= 0 && _keys.held[Index(key)]; }
    bool KeyDown(KeyCode key) const { return Index(key) >= 0 && _keys.down[Index(key)]; }
    bool KeyUp(KeyCode key) const { return Index(key) >= 0 && _keys.up[Index(key)]; }
    bool AnyKey() const { return _keys.held.any(); }
    bool AnyKeyDown() const { return _keys.down.any(); }
    bool MouseButton(int button) const { return ValidButton(button) && _mouse.held[button]; }
    bool MouseButtonDown(int button) const { return ValidButton(button) && _mouse.down[button]; }
    bool MouseButtonUp(int button) const { return ValidButton(button) && _mouse.up[button]; }
    const DeviceState& device() const { return _device; }
    Gyroscope& gyro() { return _gyro; }

    // Named axes in -1..1: "Horizontal" and "Vertical" combine the arrow/WASD keys with a device
    // axis of the same name (the larger deflection wins). Unknown names read 0 with one warning.
    float Axis(std::string_view name);
    void DeclareAxis(std::string name) { _axisNames.insert(std::move(name)); }

    // The on-screen controls ("Mouse X", "Mouse Y", "Fire1" unless more are declared).
    float ControlAxis(std::string_view name);
    bool ControlButton(std::string_view name);
    bool ControlButtonDown(std::string_view name);
    bool ControlButtonUp(std::string_view name);
    void DeclareControlAxis(std::string name) { _controlAxisNames.insert(std::move(name)); }
    void DeclareControlButton(std::string name) { _controlButtonNames.insert(std::move(name)); }

private:
    template <size_t N>
    struct Edges {
        std::bitset<N> held, down, up;
    };
    struct ControlEdges {
        bool held = false, down = false, up = false;
    };
    struct Tracked {
        Touch touch;
        Vector2 previous;   // where it was at the end of the last frame
        Vector2 start;      // where it went down
    };
    struct RecentTap {
        Vector2 position;
        double endedAt;
        int count;
    };

    static int Index(KeyCode key) {
        const int i = static_cast<int>(key);
        return i > 0 && i < KeyCodeCount ? i : -1;
    }
    static bool ValidButton(int button) { return button >= 0 && button < MouseButtonCount; }
    static std::string TargetOf(const InputEvent& event);

    void BeginFrame();
    bool Apply(const InputEvent& event);
    bool DropRepeatedTap(const InputEvent& release, const std::string& target);
    bool ApplyTouch(const InputEvent& event);
    template <size_t N> static bool Press(Edges<N>& edges, int index);
    template <size_t N> static bool Release(Edges<N>& edges, int index);
    static bool Press(ControlEdges& edges);
    static bool Release(ControlEdges& edges);
    int TapCountFor(const Vector2& position);
    void FinishTouches();
    void LatchDevice(DeviceState state);
    bool Known(const std::set<std::string, std::less<>>& names, std::string_view name, std::string_view what);

    std::unique_ptr<InputBackend> _backend;
    World* _world = nullptr;
    double _now = 0.0;

    std::vector<InputEvent> _deferred;   // events held back for the next frame
    Edges<KeyCodeCount> _keys;
    Edges<MouseButtonCount> _mouse;
    std::map<std::string, ControlEdges, std::less<>> _controls;
    std::vector<Tracked> _touches;       // in the order the fingers went down
    std::vector<Touch> _touchList;       // the same, as gameplay reads them
    std::vector<RecentTap> _recentTaps;
    DeviceState _device;
    Gyroscope _gyro;
    InputBindings _bindings;

    std::set<std::string, std::less<>> _axisNames{"Horizontal", "Vertical"};
    std::set<std::string, std::less<>> _controlAxisNames{"Mouse X", "Mouse Y", "Orbit X", "Orbit Y"};
    std::set<std::string, std::less<>> _controlButtonNames{"Fire1"};
    std::set<std::string, std::less<>> _warned;
};

} // namespace Engine
