#include "platform/input/ReplayInput.h"

namespace Engine {

void ReplayInput::Poll(double, InputPoll& poll) {
    if (finished()) return;
    poll = _tape->frames[_next++].poll;
}

} // namespace Engine
