/*
 * Ensures a drawing element has a RectTransform from Awake on and finds its root canvas through
 * it, or null without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace Engine {

RectTransform& Graphic::rectTransform() {
    if (RectTransform* r = GetComponent<RectTransform>()) return *r;
    return *AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    const RectTransform* r = GetComponent<RectTransform>();
    return r ? r->rootCanvas() : nullptr;
}

void Graphic::Awake() { rectTransform(); }

} // namespace Engine
