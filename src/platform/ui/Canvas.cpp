/*
 * Turns the screen size into a scale and writes it, with size and position, to the canvas's
 * transforms. Awake places the canvas once and Refresh repeats it for a given screen size; a
 * canvas nested under another is skipped. PixelAdjustRect stands apart and works on single
 * elements.
 */
#include "platform/ui/Canvas.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/DisplayModule.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kMinScale = 1e-4f;
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    float s = scaleFactor;
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        // Returns before the HUD scale is applied, as no ratio can be formed.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
        // Blending logarithms averages ratios evenly: a 2560 by 720 screen against 1280 by 720
        // gives 1 and 0, so match 0.5 yields 2^0.5, about 1.41.
        const float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        const float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        s = std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
    }
    if (followsHudScale)
        if (const DisplayModule* display = Screen::display()) s *= display->settings().hudScale;
    // Refresh divides by this result, so it must be positive and finite: zero, negative or tiny
    // values become kMinScale, NaN and infinity become 1.
    return std::isfinite(s) && s > kMinScale ? s : (std::isfinite(s) ? kMinScale : 1.0f);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (ComponentOf<Canvas>(t->gameObject())) return false;
    return true;
}

RectTransform& Canvas::rectTransform() {
    if (!_rect) {
        RectTransform* found = GetComponent<RectTransform>();
        _rect = found ? found : AddComponent<RectTransform>();
    }
    return *_rect;
}

void Canvas::Awake() {
    rectTransform();
    Refresh(Screen::width(), Screen::height());
}

void Canvas::OnEnable() { LayoutChanges::Note(); }
void Canvas::OnDisable() { LayoutChanges::Note(); }

void Canvas::Refresh(int screenWidth, int screenHeight) {
    if (!isRootCanvas()) return;
    RectTransform& rt = rectTransform();
    const float s = ScaleFactorFor(screenWidth, screenHeight);
    _applied = s;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    rt.anchorMin = rt.anchorMax = Vector2::zero;
    rt.pivot = {0.5f, 0.5f};
    // In local units: 1920 by 1080 at scale 1.5 gives 1280 by 720.
    rt.sizeDelta = {w / s, h / s};

    // Only write what differs: every write bumps the transform's change count.
    Transform& t = transform();
    const Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    if (!(t.position() == position)) t.SetPosition(position);
    if (!(t.rotation() == Quaternion::identity)) t.SetRotation(Quaternion::identity);
    // The parent's scale is divided out so the world scale comes to s: under a parent scaled by 2,
    // s = 1.5 needs a local 0.75. Axes near zero count as 1 to avoid dividing by zero.
    Vector3 parentScale = t.parent() ? t.parent()->lossyScale() : Vector3::one;
    const auto safe = [](float v) { return std::fabs(v) > 1e-12f ? v : 1.0f; };
    const Vector3 local{s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z)};
    if (!(t.localScale() == local)) t.SetLocalScale(local);
}

// Rounds the edges rather than the size, so elements sharing a screen edge still meet. At 2 pixels
// per unit, edges 100.6 and 120.6 become 101 and 121, moving local x by 0.2.
Rect Canvas::PixelAdjustRect(RectTransform& element) {
    const Rect local = element.rect();
    const Rect screen = element.screenRect();
    if (local.width == 0.0f || local.height == 0.0f) return local;
    const float sx = screen.width / local.width, sy = screen.height / local.height;
    const float x0 = std::round(screen.xMin()), x1 = std::round(screen.xMax());
    const float y0 = std::round(screen.yMin()), y1 = std::round(screen.yMax());
    return {local.x + (x0 - screen.xMin()) / sx, local.y + (y0 - screen.yMin()) / sy, (x1 - x0) / sx, (y1 - y0) / sy};
}

} // namespace Engine
