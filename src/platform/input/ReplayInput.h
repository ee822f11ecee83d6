#pragma once
// A backend that plays an input tape back: each poll hands over the next recorded frame's events
// and device state, as the device gave them when the tape was made. After the last frame it reports
// nothing held and no events.

#include "platform/input/InputBackend.h"
#include "platform/input/InputTape.h"

#include <memory>

namespace Engine {

class ReplayInput : public InputBackend {
public:
    explicit ReplayInput(std::shared_ptr<const InputTape> tape) : _tape(std::move(tape)) {}

    void Poll(double unscaledTime, InputPoll& poll) override;

    // The frame the next poll plays (0 first).
    size_t next() const { return _next; }
    bool finished() const { return _next >= _tape->frames.size(); }
    // The length of the frame the next poll plays, real seconds; 0 after the last.
    double nextSeconds() const { return finished() ? 0.0 : _tape->frames[_next].seconds; }

private:
    std::shared_ptr<const InputTape> _tape;
    size_t _next = 0;
};

} // namespace Engine
