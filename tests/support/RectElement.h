#pragma once
// A UI element for layout tests: an object with a RectTransform placed as the arguments say.

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <string>

namespace Engine::Testing {

inline RectTransform* MakeRectElement(TestWorld& w, const std::string& name, Transform* parent, Vector2 anchorMin,
                                      Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchored) {
    auto* rt = w.Create(name, parent)->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->SetAnchoredPosition(anchored);
    return rt;
}

}  // namespace Engine::Testing
