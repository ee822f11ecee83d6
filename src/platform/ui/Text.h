#pragma once
// A UI text: its string, size in canvas units, colour and place in its rectangle.

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace Engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text_) : text(std::move(text_)) {}

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font = "DejaVu Sans";
    // Drawn around every glyph (see GUIStyle::outlineColor); while its alpha is 0, the canvas's
    // textOutline is, and none when that is 0 too.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace Engine
