#pragma once
// A backend that plays an input tape back: each poll hands over the next recorded frame's events
// and device state, as the device gave them when the tape was made. After the last frame it reports
// nothing held and no events.

#include "platform/input/InputBackend.h"
#include "platform/input/InputTape.h"

#include <functional>
#include <memory>

namespace Engine {

class ReplayInput : public InputBackend {
public:
    // `live`: the device's own backend, still polled every frame (a window's events keep coming)
    // but heard only through live(), by whoever watches the replay.
    explicit ReplayInput(std::shared_ptr<const InputTape> tape, std::unique_ptr<InputBackend> live = nullptr)
        : _tape(std::move(tape)), _liveBackend(std::move(live)) {}

    void Poll(double unscaledTime, InputPoll& poll) override;

    // The frame the next poll plays (0 first).
    size_t next() const { return _next; }
    bool finished() const { return _next >= _tape->frames.size(); }
    // The length of the frame the next poll plays, real seconds; 0 after the last.
    double nextSeconds() const { return finished() ? 0.0 : _tape->frames[_next].seconds; }
    // What the device reported at the last poll (nothing without a live backend).
    const InputPoll& live() const { return _live; }
    // Polls the live backend alone, for a frame the watcher shows without playing one.
    void PollLive(double unscaledTime);
    // Hands the recorded UI pointers of each frame back to the UI, as the device's router did.
    std::function<void(const UiPointerEvent&)> deliverUi;
    // Hands the live backend back (the watcher is done).
    std::unique_ptr<InputBackend> TakeLive() { return std::move(_liveBackend); }

private:
    std::shared_ptr<const InputTape> _tape;
    size_t _next = 0;
    std::unique_ptr<InputBackend> _liveBackend;
    InputPoll _live;
};

} // namespace Engine
