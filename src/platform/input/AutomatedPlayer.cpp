/*
 * Plays the game from a script by finding UI elements and feeding touches, keys, stick and tilt
 * into the game's input. Clicks and slider moves first resolve a name to one element and check
 * that a finger there would reach it; such errors come back at once as text, and an empty string
 * means the gesture was queued. Touches then run later as a chain of queued actions sharing one
 * Stroke. What goes wrong during a slider drag is left in `_failure`, to be collected with
 * TakeFailure after the drag has run.
 */
#include "platform/input/AutomatedPlayer.h"

#include "platform/input/OnScreenControls.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPaths.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {

constexpr double kSliderDragSeconds = 0.2;

// One finger's way over the screen, shared by the actions that make it.
struct Stroke {
    // Taken from `_nextFinger`, so each queued gesture has its own id.
    int64_t finger;
    double start = 0.0;   // unscaled seconds: when its movement began
};

std::string Quoted(const GameObject& g) { return fmt::format("'{}'", PathOf(g)); }

// Arguments compare as numbers when both read as numbers ("5" matches 5 and 5.0), else as text.
bool SameArgument(const std::string& bound, const std::string& wanted) {
    char* endA = nullptr;
    char* endB = nullptr;
    const double a = std::strtod(bound.c_str(), &endA);
    const double b = std::strtod(wanted.c_str(), &endB);
    // Both strings must be consumed to the end, so "5px" is compared as text. The empty checks
    // matter because strtod reads an empty string as 0 and stops at its end, which would make it
    // equal to "0".
    if (!bound.empty() && !wanted.empty() && *endA == 0 && *endB == 0) return a == b;
    return bound == wanted;
}

// An empty `receiver` takes the arguments of all handlers; otherwise only those of handlers with
// that name.
template <class Event>
std::vector<std::string> ArgumentsOf(const Event& event, std::string_view receiver = {}) {
    std::vector<std::string> list;
    for (const auto& h : event.Handlers())
        if (receiver.empty() || h.receiver == receiver) list.push_back(MessageArgText(h.argument));
    return list;
}

template <class Event>
bool BoundTo(const Event& event, std::string_view receiver) {
    // A handler whose name matches but which has no target does not count as bound.
    for (const auto& h : event.Handlers())
        if (h.receiver == receiver && h.target) return true;
    return false;
}

struct Candidate {
    GameObject* object;
    std::vector<std::string> arguments;
};

// The rule of Click and MoveSlider: active elements named `name`, else active widgets of type W
// bound to the handler `name`; then `argument` picks among several.
template <class W, class EventOf>
AutomatedPlayer::Found FindElement(const World& world, std::string_view name, const std::optional<std::string>& argument,
                                   EventOf eventOf) {
    std::vector<Candidate> candidates;
    // The first inactive match is kept only for the error text, so the caller learns that the
    // element exists but is hidden.
    GameObject* inactive = nullptr;
    for (GameObject* g : ObjectsNamed(world, name)) {
        // Callers read the screen rectangle from the RectTransform, so a named object without one
        // is passed over.
        if (!g->GetComponent<RectTransform>()) continue;
        if (!g->activeInHierarchy()) {
            if (!inactive) inactive = g;
            continue;
        }
        const W* widget = g->GetComponent<W>();
        // An object without the widget still matches by name, but with no arguments it drops out
        // once `argument` is given.
        candidates.push_back({g, widget ? ArgumentsOf(eventOf(*widget)) : std::vector<std::string>{}});
    }
    // Handler names are tried only when no active element has the name, so an active named element
    // wins over any bound one.
    if (candidates.empty()) {
        for (GameObject* g : AllObjects(world))
            for (W* widget : g->GetComponents<W>()) {
                if (!BoundTo(eventOf(*widget), name)) continue;
                if (!g->activeInHierarchy()) {
                    if (!inactive) inactive = g;
                    continue;
                }
                candidates.push_back({g, ArgumentsOf(eventOf(*widget), name)});
            }
    }
    if (candidates.empty()) {
        if (inactive) return {nullptr, fmt::format("{} is not active", Quoted(*inactive))};
        return {nullptr, fmt::format("no UI element is named '{}' and none is bound to a handler of that name", name)};
    }
    if (argument) {
        std::vector<Candidate> passing;
        std::vector<std::string> seen;
        // One matching argument is enough. If two buttons pass "1" and "2" and "2" is wanted, only
        // the second stays; if "3" is wanted, the error lists "1, 2".
        for (const Candidate& c : candidates) {
            bool passes = false;
            for (const std::string& a : c.arguments) {
                passes = passes || SameArgument(a, *argument);
                if (!a.empty()) seen.push_back(a);
            }
            if (passes) passing.push_back(c);
        }
        if (passing.empty())
            return {nullptr, fmt::format("no element for '{}' passes {} (they pass: {})", name, *argument,
                                         seen.empty() ? "nothing" : fmt::format("{}", fmt::join(seen, ", ")))};
        candidates = std::move(passing);
    }
    // Several matches are an error that lists their paths, never a silent pick of the first.
    if (candidates.size() > 1) {
        std::vector<std::string> paths;
        for (const Candidate& c : candidates) paths.push_back(Quoted(*c.object));
        return {nullptr, fmt::format("{} active elements match '{}'{}: {}", candidates.size(), name,
                                     argument ? " " + *argument : std::string(), fmt::join(paths, ", "))};
    }
    return {candidates.front().object, {}};
}

// The nearest object from `from` up that takes clicks.
GameObject* ClickHandlerOf(GameObject* from) {
    // The walk begins at `from` itself, so a label inside a button resolves to the button.
    for (Transform* t = &from->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return &t->gameObject();
    return nullptr;
}

} // namespace

AutomatedPlayer::AutomatedPlayer(World& world) : _world(world), _input(AutomationInput::Install(world)) {}

std::optional<std::string> AutomatedPlayer::TakeFailure() {
    std::optional<std::string> failure = std::move(*_failure);
    // Moving from an optional leaves it engaged, so without the reset the same failure would be
    // reported again.
    _failure->reset();
    return failure;
}

AutomatedPlayer::Found AutomatedPlayer::FindClickable(std::string_view name,
                                                      const std::optional<std::string>& argument) const {
    return FindElement<Button>(_world, name, argument, [](const Button& b) -> const UiEvent<>& { return b.onClick; });
}

std::string AutomatedPlayer::CheckReachable(GameObject& target, Vector2 point, bool drag) const {
    // The far edges are outside: on a screen 800 wide, x = 799 is on it and x = 800 is off.
    if (point.x < 0 || point.y < 0 || point.x >= Screen::width() || point.y >= Screen::height())
        return fmt::format("{} has its centre at ({:.0f}, {:.0f}), off the {}x{} screen", Quoted(target), point.x,
                           point.y, Screen::width(), Screen::height());
    // On-screen controls are asked before the UI, because a finger they take would not reach the
    // element.
    if (OnScreenControls* controls = OnScreenControls::ActiveIn(_world); controls && controls->WouldTake(point))
        return fmt::format("the on-screen controls would take a finger at ({:.0f}, {:.0f}), over {}", point.x, point.y,
                           Quoted(target));
    UiSystem& ui = UiSystem::Of(_world);
    GameObject* taker = drag ? ui.DragTargetAt(point) : ui.ClickTargetAt(point);
    // A drag needs the target to receive both the press and the drag; a click needs only the click
    // target to match.
    if (taker == &target && (!drag || ui.PressTargetAt(point) == &target)) return {};
    GameObject* top = ui.Raycast(point);
    if (!top) return fmt::format("nothing at ({:.0f}, {:.0f}) on {} takes a finger", point.x, point.y, Quoted(target));
    return fmt::format("another element would take the {} at ({:.0f}, {:.0f}): {} is on top of {}", drag ? "drag" : "click",
                       point.x, point.y, Quoted(taker ? *taker : *top), Quoted(target));
}

std::string AutomatedPlayer::Click(std::string_view name, const std::optional<std::string>& argument) {
    if (!_input) return "the game has no input to play through";
    const Found found = FindClickable(name, argument);
    if (!found.object) return found.error;
    // The click may be handled by an ancestor. The finger still aims at the centre of the found
    // object, while reachability is judged against the handler.
    GameObject* clickable = ClickHandlerOf(found.object);
    if (!clickable) return fmt::format("{} takes no clicks", Quoted(*found.object));
    // A click handler without a Button has no interactable state to ask about and goes on.
    if (const Button* button = clickable->GetComponent<Button>(); button && !button->IsInteractable())
        return fmt::format("{} is not interactable", Quoted(*clickable));
    const Vector2 centre = found.object->GetComponent<RectTransform>()->screenRect().center();
    if (std::string error = CheckReachable(*clickable, centre, false); !error.empty()) return error;
    QueueTouch(centre, centre, 0.0);
    return {};
}

std::string AutomatedPlayer::Tap(Vector2 position) {
    if (!_input) return "the game has no input to play through";
    QueueTouch(position, position, 0.0);
    return {};
}

std::string AutomatedPlayer::Drag(Vector2 from, Vector2 to, double seconds) {
    if (!_input) return "the game has no input to play through";
    QueueTouch(from, to, seconds);
    return {};
}

void AutomatedPlayer::QueueTouch(Vector2 from, Vector2 to, double seconds) {
    // The actions run after this function has returned, so they share the stroke through a
    // shared_ptr: the press stores the start time and the move reads it.
    auto stroke = std::make_shared<Stroke>(Stroke{_nextFinger++});
    _input->Queue([stroke, from](DesktopInputRouter& router, double now) {
        router.Finger(stroke->finger, InputEvent::Kind::TouchDown, from);
        stroke->start = now;
        return true;
    });
    // A tap, with equal ends and no duration, is only a press and a release. A press held in place
    // still gets the timed move, which delays its release.
    if (!(from == to) || seconds > 0.0)
        _input->Queue([stroke, from, to, seconds](DesktopInputRouter& router, double now) {
            // Half a second's drag is at t = 0.4 when 0.2 s have passed since the press. With no
            // duration, t is 1 and the finger jumps to the end in one step.
            const double t = seconds > 0.0 ? (now - stroke->start) / seconds : 1.0;
            router.Finger(stroke->finger, InputEvent::Kind::TouchMove, Vector2::Lerp(from, to, static_cast<float>(t)));
            // Returning false keeps the action going until its time is up; the small margin
            // absorbs rounding in the division.
            return t >= 1.0 - 1e-9;
        });
    _input->Queue([stroke, to](DesktopInputRouter& router, double) {
        router.Finger(stroke->finger, InputEvent::Kind::TouchUp, to);
        return true;
    });
}

std::string AutomatedPlayer::MoveSlider(std::string_view name, float value) {
    if (!_input) return "the game has no input to play through";
    // Sliders are matched by name or by an onValueChanged handler, with no argument to choose
    // among several.
    const Found found = FindElement<Slider>(_world, name, std::nullopt,
                                            [](const Slider& s) -> const UiEvent<float>& { return s.onValueChanged; });
    if (!found.object) return found.error;
    Slider* slider = found.object->GetComponent<Slider>();
    if (!slider) return fmt::format("{} is not a slider", Quoted(*found.object));
    if (!slider->IsInteractable()) return fmt::format("{} is not interactable", Quoted(*found.object));

    const Rect r = found.object->GetComponent<RectTransform>()->screenRect();
    const bool horizontal =
        slider->direction == SliderDirection::LeftToRight || slider->direction == SliderDirection::RightToLeft;
    const bool reverse =
        slider->direction == SliderDirection::RightToLeft || slider->direction == SliderDirection::TopToBottom;
    const float lo = Mathf::Min(slider->minValue(), slider->maxValue()), hi = Mathf::Max(slider->minValue(), slider->maxValue());
    // A value out of range is pulled to the nearer limit: 12 on a 0 to 10 slider aims for 10. The
    // final check compares against this adjusted value, not the one asked for.
    float wanted = Mathf::Clamp(value, lo, hi);
    if (slider->wholeNumbers()) wanted = std::round(wanted);
    // Turns a normalized value into a screen coordinate on the slider's axis. For right-to-left
    // with xMin 100 and width 200, 0.25 is mirrored to 0.75 and gives x = 250.
    const auto along = [&](float normalized) {
        const float t = reverse ? 1.0f - normalized : normalized;
        return horizontal ? r.xMin() + t * r.width : r.yMin() + t * r.height;
    };
    // The span keeps its sign, so reversed limits work: from 10 to 0, a wanted 7 gives -3 / -10 =
    // 0.3. Equal limits would divide by zero and use 0 instead.
    const float span = slider->maxValue() - slider->minValue();
    const float targetT = span == 0.0f ? 0.0f : (wanted - slider->minValue()) / span;

    // The finger goes down on the visible handle where there is one, else at the point on the axis
    // that stands for the current value.
    Vector2 handle = r.center();
    if (RectTransform* h = slider->handleRect.get(); h && h->gameObject().activeInHierarchy()) handle = h->screenRect().center();
    else (horizontal ? handle.x : handle.y) = along(slider->normalizedValue());
    if (std::string error = CheckReachable(*found.object, handle, true); !error.empty()) return error;

    // The drag starts once the finger has moved the threshold; a move across the slider's axis
    // starts it without changing the value, so short changes work too.
    Vector2 target = handle;
    (horizontal ? target.x : target.y) = along(targetT);
    // One pixel beyond the threshold, so the sideways move surely exceeds it.
    const float threshold = UiSystem::Of(_world).dragThreshold + 1.0f;
    Vector2 start = handle;
    // With a drag threshold of 10, a horizontal move from (100, 50) to (103, 50) is shorter than
    // 11, so the finger first goes to (100, 61) and then drags to (103, 61). A longer move keeps
    // `start` on the handle and needs no such step.
    if (Vector2::Distance(handle, target) < threshold) {
        (horizontal ? start.y : start.x) += threshold;
        (horizontal ? target.y : target.x) += threshold;
    }
    auto stroke = std::make_shared<Stroke>(Stroke{_nextFinger++});
    _input->Queue([stroke, handle](DesktopInputRouter& router, double) {
        router.Finger(stroke->finger, InputEvent::Kind::TouchDown, handle);
        return true;
    });
    // Either branch sets the start time just before the timed move, which measures its progress
    // from there.
    if (!(start == handle))
        _input->Queue([stroke, start](DesktopInputRouter& router, double now) {
            router.Finger(stroke->finger, InputEvent::Kind::TouchMove, start);
            stroke->start = now;
            return true;
        });
    else
        _input->Queue([stroke](DesktopInputRouter&, double now) {
            stroke->start = now;
            return true;
        });
    _input->Queue([stroke, start, target](DesktopInputRouter& router, double now) {
        const double t = (now - stroke->start) / kSliderDragSeconds;
        router.Finger(stroke->finger, InputEvent::Kind::TouchMove, Vector2::Lerp(start, target, static_cast<float>(t)));
        return t >= 1.0 - 1e-9;
    });
    // The slider may be destroyed before the last action runs, so that action holds a Ref it can
    // test and a copy of the path for its message.
    Ref<Slider> ref(slider);
    const std::string path = PathOf(*found.object);
    // Whole-number sliders must match exactly. Others may be off by a ten-thousandth of the span
    // plus a tiny constant: about 0.001 for a span of 10.
    const float tolerance = slider->wholeNumbers() ? 0.0f : 1e-4f * std::fabs(span) + 1e-6f;
    auto failure = _failure;
    _input->Queue([stroke, target, ref, path, wanted, tolerance, failure](DesktopInputRouter& router, double) {
        router.Finger(stroke->finger, InputEvent::Kind::TouchUp, target);
        // This runs long after MoveSlider has returned its empty string, so the result goes
        // through the shared `_failure`. A newer failure replaces one not yet taken.
        if (!ref) *failure = fmt::format("slider '{}' went away during the drag", path);
        else if (std::fabs(ref->value() - wanted) > tolerance)
            *failure = fmt::format("slider '{}' reads {} after the drag, not {}", path, ref->value(), wanted);
        return true;
    });
    return {};
}

void AutomatedPlayer::PressKey(KeyCode key) {
    if (!_input) return;
    // Press and release go straight to the router in one call, ahead of any touch actions still
    // waiting in the queue.
    _input->router().Key(key, true);
    _input->router().Key(key, false);
}

void AutomatedPlayer::Stick(Vector2 value) {
    // Each axis is limited on its own: (2, -0.5) becomes (1, -0.5), and a full diagonal (1, 1)
    // passes unchanged.
    if (_input) _input->router().PadStick({Mathf::Clamp(value.x, -1.0f, 1.0f), Mathf::Clamp(value.y, -1.0f, 1.0f)}, false);
}

void AutomatedPlayer::Fire(bool held) {
    if (_input) _input->router().PadButtonChanged(PadButton::Fire, held);
}

void AutomatedPlayer::Tilt(Vector3 g) {
    if (_input) _input->Tilt(g);
}

void AutomatedPlayer::SetGyroscopePresent(bool present) {
    if (_input) _input->SetGyroscopePresent(present);
}

void AutomatedPlayer::FocusLost(bool lost) {
    if (!_input) return;
    World* world = &_world;
    // Queued, unlike the keys and stick, so the pause change takes its place among the touches
    // queued around it.
    _input->Queue([world, lost](DesktopInputRouter&, double) {
        world->NotifyApplicationPause(lost);
        return true;
    });
}

} // namespace Engine
