/*
 * Plays one recorded frame per poll in place of the device, whose own state is kept apart in
 * `_live`.
 */
#include "platform/input/ReplayInput.h"

namespace Engine {

void ReplayInput::PollLive(double unscaledTime) {
    _live = {};
    if (_liveBackend) _liveBackend->Poll(unscaledTime, _live);
}

void ReplayInput::Poll(double unscaledTime, InputPoll& poll) {
    PollLive(unscaledTime);
    // Past the tape's end `poll` stays as the caller passed it.
    if (finished()) return;
    poll = _tape->frames[_next++].poll;
    if (deliverUi)
        for (const UiPointerEvent& e : poll.uiPointers) deliverUi(e);
}

} // namespace Engine
