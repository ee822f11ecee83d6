#pragma once
// Which keys and gamepad buttons work the game's actions: steering (four directions), fire, the
// camera switch, pause (the back key), the seeker's next target and the flares. Each action has two key slots and two pad slots; the
// defaults come from one table. The desktop input router reads them: a bound key works its action
// (and reaches gameplay as the action's own key, LogicalKey), a key of the default table bound to
// nothing does nothing, any other key is itself.
//
// Rebinding never leaves an action without a key or a button it had: a key already on another
// action is swapped with the one it replaces, and refused when that action would be left with none.
// The bindings are kept in the preference store as text ("Bindings.Keys.Fire" = "Space",
// "Bindings.Pad.Fire" = "A RightTrigger", "Bindings.InvertPitch" = 0 or 1); a stored name the game does not know brings back that
// action's defaults, with a log line.

#include "platform/input/KeyCode.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class InputAction { SteerLeft, SteerRight, SteerUp, SteerDown, Fire, Camera, Pause, NextTarget, Flares, Count };
constexpr int InputActionCount = static_cast<int>(InputAction::Count);

// A gamepad's buttons as they sit on the pad (Xbox names); the right trigger counts as a button.
enum class GamepadButton { None, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, Count };

class InputBindings {
public:
    static constexpr int kSlots = 2;

    enum class Outcome {
        Bound,     // the key or button was free (or already there)
        Swapped,   // it was on `other`, which now has the one it replaced
        Refused    // it is the only one `other` has; nothing changed
    };
    struct Result {
        Outcome outcome = Outcome::Bound;
        std::optional<InputAction> other;
    };

    InputBindings();   // the defaults

    KeyCode Key(InputAction action, int slot) const;
    GamepadButton Pad(InputAction action, int slot) const;
    std::optional<InputAction> ActionOfKey(KeyCode key) const;
    std::optional<InputAction> ActionOfPad(GamepadButton button) const;
    // Whether the pad can work this action (steering is the stick's).
    static bool PadBindable(InputAction action);

    Result BindKey(InputAction action, int slot, KeyCode key);
    Result BindPad(InputAction action, int slot, GamepadButton button);
    void ResetToDefaults();

    // From / into the preference store (Save also saves the store).
    void Load();
    void Save() const;

    // The stick's up and down swapped: steering up with it noses down, as in a cockpit.
    bool invertPitch = false;

    bool operator==(const InputBindings&) const = default;

    // The key gameplay sees for an action: the arrows, Space, C, Escape, T and F.
    static KeyCode LogicalKey(InputAction action);
    // Whether the key is in the default table (such a key bound to nothing is silent).
    static bool DefaultKey(KeyCode key);
    static std::string_view ActionName(InputAction action);
    static std::optional<InputAction> ParseAction(std::string_view name);
    static std::string_view PadButtonName(GamepadButton button);
    static GamepadButton ParsePadButton(std::string_view name);   // None for an unknown name
    // "Space", "LeftArrow / A", ... for the settings screen.
    std::string KeysText(InputAction action) const;
    std::string PadText(InputAction action) const;

private:
    template <class T>
    using Table = std::array<std::array<T, kSlots>, InputActionCount>;
    template <class T>
    static Result Bind(Table<T>& table, InputAction action, int slot, T value, T none);

    Table<KeyCode> _keys;
    Table<GamepadButton> _pad;
};

} // namespace Engine
