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
    // Drawn around every glyph, about a fourteenth of the font size thick, so text reads on any
    // background; none while its alpha is 0.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Engine
