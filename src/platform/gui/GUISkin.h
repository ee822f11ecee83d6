#pragma once
// The set of styles the immediate-mode GUI draws with. GUI::skin() is the one in force; a component
// may select its own for its GUI pass.

#include "platform/gui/GUIStyle.h"

#include <string>

namespace Engine {

struct GUISkin {
    std::string name = "default";
    std::string font = "DejaVu Sans";
    GUIStyle label{"label", 13, TextAnchor::UpperLeft, {0.9f, 0.9f, 0.9f, 1.0f}, true};
    GUIStyle box{"box", 13, TextAnchor::UpperCenter, {0.8f, 0.8f, 0.8f, 1.0f}, false};
    GUIStyle button{"button", 13, TextAnchor::MiddleCenter, {0.9f, 0.9f, 0.9f, 1.0f}, false};
};

} // namespace Engine
