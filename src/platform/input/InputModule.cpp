/*
 * Turns the backend's ordered events into one steady snapshot per frame. PollInput drives it:
 * events left from the last frame are put before the new ones, the one-frame edges are cleared,
 * and each event is applied or held back. An event is held back when its key, button or finger has
 * already changed in a way that would hide one of the two changes. Touches and device values are
 * then finalised, and the axis and button queries read that state until the next poll.
 */
#include "platform/input/InputModule.h"

#include "platform/runtime/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/runtime/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

InputModule::InputModule(std::unique_ptr<InputBackend> backend) : _backend(std::move(backend)) {
    // The gyroscope object points back at this module, so the module must stay at the same address
    // for as long as the gyroscope is used.
    _gyro._module = this;
}

InputModule* InputModule::Current() {
    World* world = World::Current();
    // Null without a current world, so callers have to test the result.
    return world ? world->GetModule<InputModule>() : nullptr;
}

// Ownership of the old backend passes to the caller. Held keys, touches and waiting events stay as
// they are; Forget clears those. PollInput uses the backend without a null test, so a null one
// must be replaced before the next poll.
std::unique_ptr<InputBackend> InputModule::ReplaceBackend(std::unique_ptr<InputBackend> backend) {
    std::swap(_backend, backend);
    return backend;
}

void InputModule::PollInput() {
    // Set before anything else because the expiry of recent taps and the time stamped on new ones
    // both use it.
    _now = _world ? _world->unscaledTime() : 0.0;
    InputPoll poll;
    _backend->Poll(_now, poll);
    // Runs before the events and the state are moved out of the poll, so the callback sees them
    // whole.
    if (onPoll) onPoll(poll);

    std::vector<InputEvent> events;
    // The swap leaves the waiting list empty for this frame's leftovers, and putting the old
    // events first keeps them ahead of newer ones.
    events.swap(_deferred);
    events.insert(events.end(), std::make_move_iterator(poll.events.begin()),
                  std::make_move_iterator(poll.events.end()));

    // Must come before any event is applied: an edge left from the last frame would make Press or
    // Release hold the event back again.
    BeginFrame();
    // Once one event of a key or finger waits for the next frame, the later ones of the same key
    // or finger wait behind it, so their order survives.
    std::set<std::string> waiting;
    for (auto& event : events) {
        std::string target = TargetOf(event);
        // The waiting test comes first so that a later event can't overtake an earlier one. Down,
        // up, down of one key in a single poll takes three frames: the first shows the press, the
        // second the release, the third the new press.
        if (waiting.count(target) || !Apply(event)) {
            if (!DropRepeatedTap(event, target)) _deferred.push_back(std::move(event));
            waiting.insert(std::move(target));
        }
    }
    // Done after all events, so several moves of one finger within a frame add up to a single
    // delta.
    FinishTouches();
    LatchDevice(std::move(poll.state));
}

// A finger that lifted this frame still counts as activity, since it stays in the list until the
// next BeginFrame.
bool InputModule::Quiet() const {
    if (!_deferred.empty() || !_touches.empty() || _keys.held.any() || _mouse.held.any()) return false;
    return std::none_of(_controls.begin(), _controls.end(), [](const auto& c) { return c.second.held; });
}

// Drops everything without producing release edges or ended touches. The latched device values,
// the gyroscope and the list of warnings already given are kept.
void InputModule::Forget() {
    _deferred.clear();
    _keys = {};
    _mouse = {};
    _controls.clear();
    _touches.clear();
    _touchList.clear();
    _recentTaps.clear();
}

// Formatted rather than "k" + std::to_string(...): GCC 12 at -O3 reports a false -Wrestrict inside
// the library's string concatenation.
std::string InputModule::TargetOf(const InputEvent& event) {
    using K = InputEvent::Kind;
    // A press and its release share one target, and the prefix keeps numbers apart: key 0, mouse
    // button 0 and finger 0 become "k0", "m0" and "t0". The default branch takes the four touch
    // kinds.
    switch (event.kind) {
        case K::KeyDown:
        case K::KeyUp: return fmt::format("k{}", static_cast<int>(event.key));
        case K::MouseDown:
        case K::MouseUp: return fmt::format("m{}", event.id);
        case K::ControlDown:
        case K::ControlUp: return fmt::format("c{}", event.name);
        default: return fmt::format("t{}", event.id);
    }
}

namespace {
bool IsPress(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    return k == K::KeyDown || k == K::MouseDown || k == K::ControlDown || k == K::TouchDown;
}
bool IsRelease(InputEvent::Kind k) {
    using K = InputEvent::Kind;
    return k == K::KeyUp || k == K::MouseUp || k == K::ControlUp || k == K::TouchUp || k == K::TouchCancel;
}
} // namespace

// Each press and each release takes a frame of its own, so taps that come faster than every other
// frame would pile up without end. A tap (press, then this release) that would wait behind
// another waiting event of the same key or finger is dropped instead: the held state stays right
// and the backlog stays at most one tap long.
bool InputModule::DropRepeatedTap(const InputEvent& release, const std::string& target) {
    // Only a release can complete a tap, so any other event is left to be queued.
    if (!IsRelease(release.kind)) return false;
    ptrdiff_t press = -1;
    // Walks backwards from the newest waiting event. Moves are skipped because they are neither
    // press nor release.
    for (ptrdiff_t i = static_cast<ptrdiff_t>(_deferred.size()) - 1; i >= 0; --i) {
        const InputEvent& e = _deferred[static_cast<size_t>(i)];
        if (e.kind == InputEvent::Kind::TouchMove || TargetOf(e) != target) continue;
        if (press < 0) {
            // The newest waiting event is not a press, so this release completes no waiting tap.
            if (!IsPress(e.kind)) return false;
            press = i;
        } else {
            // Something of this target waits before the press: drop the press and what followed it.
            std::vector<InputEvent> kept;
            // Events of other targets keep their order. With down, up, down, up in one poll, the
            // first down is applied and the list grows to up, down; the last up then removes that
            // down and is dropped itself, leaving one up for the next frame.
            for (size_t j = 0; j < _deferred.size(); ++j)
                if (static_cast<ptrdiff_t>(j) < press || TargetOf(_deferred[j]) != target)
                    kept.push_back(std::move(_deferred[j]));
            _deferred.swap(kept);
            return true;
        }
    }
    return false;
}

// Only the held state outlives a frame; the down and up edges are wiped here, which is what limits
// them to the frame they happened in.
void InputModule::BeginFrame() {
    _keys.down.reset();
    _keys.up.reset();
    _mouse.down.reset();
    _mouse.up.reset();
    for (auto& [name, edges] : _controls) edges.down = edges.up = false;
    // Fingers lifted last frame leave the list; the rest stand still until an event moves them.
    std::erase_if(_touches, [](const Tracked& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        // Remembers where the finger stood at the end of the last frame, the base for this frame's
        // delta.
        t.previous = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vector2::zero;
    }
    std::erase_if(_recentTaps, [&](const RecentTap& tap) { return _now - tap.endedAt > TapInterval; });
}

// Returns whether the event is dealt with, not whether anything changed: false means it must wait
// for the next frame. The index must already be in range.
template <size_t N>
bool InputModule::Press(Edges<N>& edges, int index) {
    if (edges.held[index]) return true;     // a repeat of a held key
    if (edges.up[index]) return false;      // released this frame: pressed again in the next
    edges.held[index] = true;
    edges.down[index] = true;
    return true;
}

template <size_t N>
bool InputModule::Release(Edges<N>& edges, int index) {
    // A release without a press, such as one arriving after Forget, is swallowed and gives no up
    // edge.
    if (!edges.held[index]) return true;
    if (edges.down[index]) return false;    // pressed this frame: released in the next
    edges.held[index] = false;
    edges.up[index] = true;
    return true;
}

// The same rules as for keys, for the on-screen buttons, which are kept by name instead of by
// index.
bool InputModule::Press(ControlEdges& edges) {
    if (edges.held) return true;
    if (edges.up) return false;
    edges.held = edges.down = true;
    return true;
}

bool InputModule::Release(ControlEdges& edges) {
    if (!edges.held) return true;
    if (edges.down) return false;
    edges.held = false;
    edges.up = true;
    return true;
}

bool InputModule::Apply(const InputEvent& event) {
    using K = InputEvent::Kind;
    // Input that can't be used, such as a negative key index, an invalid mouse button or an
    // unknown control, returns true. Returning false would put it back in the waiting list every
    // frame.
    switch (event.kind) {
        case K::KeyDown: return Index(event.key) < 0 || Press(_keys, Index(event.key));
        case K::KeyUp: return Index(event.key) < 0 || Release(_keys, Index(event.key));
        case K::MouseDown: return !ValidButton(event.id) || Press(_mouse, event.id);
        case K::MouseUp: return !ValidButton(event.id) || Release(_mouse, event.id);
        case K::ControlDown:
            if (!Known(_controlButtonNames, event.name, "button")) return true;
            return Press(_controls[event.name]);
        case K::ControlUp:
            if (!Known(_controlButtonNames, event.name, "button")) return true;
            return Release(_controls[event.name]);
        default: return ApplyTouch(event);
    }
}

bool InputModule::ApplyTouch(const InputEvent& event) {
    using K = InputEvent::Kind;
    auto it = std::find_if(_touches.begin(), _touches.end(),
                           [&](const Tracked& t) { return t.touch.fingerId == event.id; });
    const bool ended = it != _touches.end() &&
                       (it->touch.phase == TouchPhase::Ended || it->touch.phase == TouchPhase::Canceled);
    switch (event.kind) {
        case K::TouchDown: {
            if (ended) return false;          // the same finger again: its new touch begins next frame
            if (it != _touches.end()) return true;
            Tracked t;
            t.touch.fingerId = event.id;
            t.touch.position = t.previous = t.start = event.position;
            t.touch.phase = TouchPhase::Began;
            t.touch.tapCount = TapCountFor(event.position);
            _touches.push_back(t);
            return true;
        }
        case K::TouchMove:
            // Neither the phase nor the start point changes here. A finger that lands and moves in
            // one frame still shows Began, and the tap distance is still measured from where it
            // landed.
            if (it != _touches.end() && !ended) it->touch.position = event.position;
            return true;
        case K::TouchUp:
        case K::TouchCancel: {
            if (it == _touches.end() || ended) return true;
            if (it->touch.phase == TouchPhase::Began) return false;   // every touch shows Began once
            const bool cancel = event.kind == K::TouchCancel;
            it->touch.phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
            // Only the distance between the landing point and the last position counts, so a
            // finger that strays and comes back is still a tap. A canceled touch never is.
            if (!cancel && Vector2::Distance(it->touch.position, it->start) <= TapRadius)
                _recentTaps.push_back({it->touch.position, _now, it->touch.tapCount});
            return true;
        }
        default: return true;
    }
}

// Continues a series of taps: the first touch counts 1, the next one close enough counts 2, then
// 3. Taps that are too old were already removed by BeginFrame.
int InputModule::TapCountFor(const Vector2& position) {
    for (auto it = _recentTaps.begin(); it != _recentTaps.end(); ++it) {
        if (Vector2::Distance(it->position, position) > TapRadius) continue;
        const int count = it->count + 1;
        // The earlier tap is used up, so two fingers landing together can't both continue it. The
        // new touch records its own count when it lifts.
        _recentTaps.erase(it);
        return count;
    }
    return 1;
}

void InputModule::FinishTouches() {
    _touchList.clear();
    for (auto& t : _touches) {
        // A new touch keeps its default delta, even if it moved in the frame it landed. An ended
        // touch does get its last delta but keeps its phase.
        if (t.touch.phase != TouchPhase::Began) {
            t.touch.deltaPosition = t.touch.position - t.previous;
            if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vector2::zero)
                t.touch.phase = TouchPhase::Moved;
        }
        _touchList.push_back(t.touch);
    }
}

// Clamping here once means the axis queries can return stored values as they are.
void InputModule::LatchDevice(DeviceState state) {
    for (auto& [name, value] : state.controlAxes) value = Mathf::Clamp(value, -1.0f, 1.0f);
    for (auto& [name, value] : state.axes) value = Mathf::Clamp(value, -1.0f, 1.0f);
    _device = std::move(state);
    // Tests the state just latched: if the sensor has gone, the gyroscope is switched off and the
    // backend told, once, because the flag is cleared first.
    if (!_device.gyroscopePresent && _gyro._enabled) {
        _gyro._enabled = false;
        _backend->SetGyroscopeEnabled(false);
    }
}

bool InputModule::Known(const std::set<std::string, std::less<>>& names, std::string_view name,
                        std::string_view what) {
    if (names.count(name)) return true;
    const std::string key = fmt::format("{}:{}", what, name);
    // The insertion succeeds only the first time, so a query made every frame logs one line. The
    // kind is part of the entry, so an axis and a button of the same name each get their own
    // warning.
    if (_warned.insert(key).second)
        Debug::LogWarning(fmt::format("Input {} '{}' is not set up; it reads as {}", what, name,
                                      what == "button" ? "not pressed" : "0"));
    return false;
}

// Opposite keys cancel out to 0. The stronger of keys and stick wins, and a tie goes to the keys:
// a stick at 0.4 loses to a held key, and a stick at -1 against a held right key gives 1.
float InputModule::Axis(std::string_view name) {
    if (!Known(_axisNames, name, "axis")) return 0.0f;
    float keys = 0.0f;
    if (name == "Horizontal")
        keys = float(Key(KeyCode::RightArrow) || Key(KeyCode::D)) - float(Key(KeyCode::LeftArrow) || Key(KeyCode::A));
    else if (name == "Vertical")
        keys = float(Key(KeyCode::UpArrow) || Key(KeyCode::W)) - float(Key(KeyCode::DownArrow) || Key(KeyCode::S));
    const auto it = _device.axes.find(name);
    const float stick = it == _device.axes.end() ? 0.0f : it->second;
    return std::fabs(stick) > std::fabs(keys) ? stick : keys;
}

float InputModule::ControlAxis(std::string_view name) {
    if (!Known(_controlAxisNames, name, "control axis")) return 0.0f;
    // A known axis that the backend did not report this frame reads as 0.
    const auto it = _device.controlAxes.find(name);
    return it == _device.controlAxes.end() ? 0.0f : it->second;
}

bool InputModule::ControlButton(std::string_view name) {
    if (!Known(_controlButtonNames, name, "button")) return false;
    // Looked up without inserting, so asking about a button that has had no event yet leaves the
    // map unchanged.
    const auto it = _controls.find(name);
    return it != _controls.end() && it->second.held;
}

bool InputModule::ControlButtonDown(std::string_view name) {
    if (!Known(_controlButtonNames, name, "button")) return false;
    const auto it = _controls.find(name);
    return it != _controls.end() && it->second.down;
}

bool InputModule::ControlButtonUp(std::string_view name) {
    if (!Known(_controlButtonNames, name, "button")) return false;
    const auto it = _controls.find(name);
    return it != _controls.end() && it->second.up;
}

} // namespace Engine
