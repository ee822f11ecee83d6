#pragma once
// How the immediate-mode GUI draws text in a rectangle.

#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace Engine {

struct GUIStyle {
    std::string name;
    int fontSize = 13;   // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor{0.9f, 0.9f, 0.9f, 1.0f};
    bool wordWrap = false;
};

} // namespace Engine
