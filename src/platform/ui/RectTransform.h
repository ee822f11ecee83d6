#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle.
//
// Frame: a screen-space canvas's world coordinates are screen pixels from the bottom-left corner, y up
// (see Canvas), so an element's transform position is its pivot's place on screen, in pixels, and
// gameplay code may move an element by setting its transform position directly.
//
// Layout, in the parent's local units (canvas units, i.e. screen pixels divided by the canvas scale):
// - size = parent size × (anchorMax − anchorMin) + sizeDelta;
// - rect() = the element's rectangle around its pivot: from −pivot × size, `size` wide and high;
// - the anchor reference point = parent rect's bottom-left + parent size × lerp(anchorMin, anchorMax, pivot);
// - anchoredPosition = the pivot's local position − the anchor reference point.
// When the parent's rectangle changes (a new screen size), elements keep their anchored positions:
// the layout pass moves each one by the change of its anchor reference point. Moving an element to
// another parent keeps it where it is (its anchored position is then relative to the new parent).

#include "platform/runtime/Component.h"
#include "platform/ui/LayoutValue.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    // Changes to these four are seen by the layout pass (see LayoutValue).
    LayoutValue<Vector2> anchorMin{Vector2{0.5f, 0.5f}};
    LayoutValue<Vector2> anchorMax{Vector2{0.5f, 0.5f}};
    LayoutValue<Vector2> pivot{Vector2{0.5f, 0.5f}};
    LayoutValue<Vector2> sizeDelta{Vector2{100.0f, 100.0f}};

    RectTransform() { LayoutChanges::Note(); }

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    // Sets sizeDelta so the element is `size` wide and high with its current anchors.
    void SetSize(Vector2 size);
    Vector2 size() const;

    // In this element's local units, around its pivot.
    Rect rect() const;
    // In world coordinates (screen pixels for a screen-space canvas): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // Axis-aligned bounds of the world corners: screen pixels from the bottom-left, y up.
    Rect screenRect();
    // The same rectangle in GUI pixels (top-left origin, y down), for immediate-mode drawing.
    Rect guiRect();
    // Whether the screen point falls inside the element's (possibly turned) rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint);

    RectTransform* parentRect() const;
    // The root canvas this element is laid out in, or nullptr.
    Canvas* rootCanvas() const;

    // Brings this element and its ancestors up to date with their parents' rectangles.
    void SyncLayout();

    // An element shown, hidden or moved under another parent needs the layout pass.
    void OnEnable() override { LayoutChanges::Note(); }
    void OnDisable() override { LayoutChanges::Note(); }
    void OnTransformParentChanged() override { LayoutChanges::Note(); }

private:
    friend class Canvas;
    friend class UiSystem;   // its layout pass goes top-down and syncs each element once
    Vector2 AnchorReference() const;
    void SyncSelf();
    bool Contains(Vector2 screenPoint) const;

    Vector2 _lastReference;
    uint64_t _lastParent = 0;   // serial of the parent object the reference was taken in (0: none)
    bool _hasReference = false;
};

} // namespace Engine
