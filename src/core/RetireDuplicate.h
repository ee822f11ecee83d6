#pragma once

#include <string_view>

namespace Engine {
class Component;
}

// Takes a component that must not exist twice out of play: its scene object is deactivated at once,
// so neither it nor its neighbours start, update or touch shared state, and destroyed at the end of
// the frame. `what` names the kind of singleton in the log line.
void RetireDuplicate(Engine::Component& duplicate, std::string_view what);
