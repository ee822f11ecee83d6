#pragma once
// Plays the game as a person would, for the script driver and bots: finds a UI element by its
// object's name or by the handler its button is bound to, checks that the element is active and
// that a finger at its centre would reach it (the UI's own hit testing decides, after the
// on-screen controls), and then presses and releases a finger there through AutomationInput.
// Taps, drags, slider drags, keys, the stick, fire, tilt and focus changes go the same way.
//
// Each operation checks what it can at once and returns an error text when it cannot be done
// (empty when it is under way); what it queued then runs over the next frames. While busy() the
// caller lets frames pass; TakeFailure() then says whether the finished operation did what it
// should (a slider that did not reach its value).

#include "platform/input/AutomationInput.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class GameObject;
class World;

class AutomatedPlayer {
public:
    // Lays AutomationInput over the world's input (the world needs an input module).
    explicit AutomatedPlayer(World& world);

    // `name`: an active element's object name, or else a handler its button is bound to; `argument`
    // picks among several by the value their handler passes.
    std::string Click(std::string_view name, const std::optional<std::string>& argument = {});
    std::string Tap(Vector2 position);
    std::string Drag(Vector2 from, Vector2 to, double seconds);
    // Drags the handle of the slider named `name` (or bound to the handler `name`) to `value`.
    std::string MoveSlider(std::string_view name, float value);

    void PressKey(KeyCode key);   // pressed and released
    void Stick(Vector2 value);    // each in -1..1, held until changed
    void Fire(bool held);
    void Tilt(Vector3 g);
    void SetGyroscopePresent(bool present);
    // The application loses (true) or regains focus, at the next poll.
    void FocusLost(bool lost);

    bool busy() const { return _input && _input->busy(); }
    std::optional<std::string> TakeFailure();

    // The element a click on `name` would go to, or the reason there is none (for checks
    // without clicking).
    struct Found {
        GameObject* object = nullptr;
        std::string error;
    };
    Found FindClickable(std::string_view name, const std::optional<std::string>& argument) const;

private:
    std::string CheckReachable(GameObject& target, Vector2 point, bool drag) const;
    void QueueTouch(Vector2 from, Vector2 to, double seconds);

    World& _world;
    AutomationInput* _input = nullptr;
    std::shared_ptr<std::optional<std::string>> _failure = std::make_shared<std::optional<std::string>>();
    int64_t _nextFinger = 0;
};

} // namespace Engine
