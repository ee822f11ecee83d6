#pragma once
// A screen-space canvas: the root of a UI tree drawn over the 3D view. The canvas places itself on
// the screen every layout pass, whatever its parents: its world coordinates are screen pixels from
// the bottom-left corner, y up, its rectangle covers the whole screen and its world scale is the
// scale factor, so a child's local units are "reference pixels".
//
// Scale factor:
// - ConstantPixelSize: `scaleFactor` as set (1 = one unit per pixel);
// - ScaleWithScreenSize: s = 2 ^ lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight), W × H being
//   the screen and refW × refH `referenceResolution`. Match 0 follows the width, 1 the height, 0.5
//   the geometric mean of both ratios; at the reference resolution s = 1.
//
// A canvas that follows the HUD scale multiplies s by the display settings' hudScale.
//
// Canvases draw in `sortingOrder` (higher on top; creation order among equals); inside one, later
// siblings draw over earlier ones and children over their parents. A canvas inside another canvas's
// tree is part of that tree and is not placed on its own.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace Engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;   // used by ConstantPixelSize
    bool followsHudScale = false;   // grows by the display settings' hudScale (the mission's HUD)
    // The outline of every light Text under this canvas (luminance above one half) that has none
    // of its own (alpha 0: none): what keeps a HUD drawn straight over the world readable on sand,
    // snow and sky alike. Dark text sits on a light plate of its own and is left alone.
    Color textOutline{0.0f, 0.0f, 0.0f, 0.0f};

    // The scale the canvas takes on a screen of that size.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // The scale in force after the last layout pass.
    float appliedScaleFactor() const { return _applied; }

    bool isRootCanvas() const;
    RectTransform& rectTransform();

    // Places the canvas on a screen of that size (the layout pass calls it with the display's).
    void Refresh(int screenWidth, int screenHeight);

    // The element's rectangle in its local units, with its screen corners put on whole pixels.
    static Rect PixelAdjustRect(RectTransform& element);

    void Awake() override;
    // A canvas coming or going changes what the layout pass covers.
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<RectTransform> _rect;
    float _applied = 1.0f;
};

} // namespace Engine
