#pragma once
// The base of the UI elements that draw: a colour and whether the element takes pointer hits.
// A graphic lives on an object with a RectTransform (added when missing) under a Canvas.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

namespace Engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white;
    bool raycastTarget = true;

    RectTransform& rectTransform();
    Canvas* canvas() const;

    void Awake() override;
};

} // namespace Engine
