#pragma once
// The base of everything that draws in the 3D view. Switching the component off hides it; the sorting
// order decides which of two overlapping transparent renderers is drawn later (on top).

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    int sortingOrder = 0;
    Color color = Color::white;
};

} // namespace Engine
