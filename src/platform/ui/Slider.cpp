/*
 * Keeps a number within a range and shows it through the anchors of the fill and handle. Setters,
 * range changes and pointer input all end in Apply, which clamps, ignores an unchanged result,
 * moves the visuals and then calls the handlers if asked to.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace Engine {

float Slider::Clamped(float v) const {
    if (std::isnan(v)) v = _min;
    // The bounds are ordered first, so a range with _min above _max still clamps.
    const float lo = Mathf::Min(_min, _max), hi = Mathf::Max(_min, _max);
    v = Mathf::Clamp(v, lo, hi);
    return _whole ? std::round(v) : v;
}

void Slider::Apply(float v, bool notify) {
    const float next = Clamped(v);
    // Compared after clamping: setting 5 on a 0 to 1 slider already at 1 calls no handler. This
    // also ends the recursion when a handler sets the same value again.
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
    _min = v;
    Apply(_value, true);
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Apply(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _whole = v;
    Apply(_value, true);
}

float Slider::normalizedValue() const {
    if (_max == _min) return 0.0f;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(_min, _max, v)); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    // Layout values change as a whole (see LayoutValue).
    const auto along = [axis](Vector2 v, float value) {
        v[axis] = value;
        return v;
    };
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, so it grows from the side where
    // the value starts.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = along(fill->anchorMin, reverse ? 1.0f - t : 0.0f);
        fill->anchorMax = along(fill->anchorMax, reverse ? 1.0f : t);
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reverse ? 1.0f - t : t;
        handle->anchorMin = along(handle->anchorMin, at);
        handle->anchorMax = along(handle->anchorMax, at);
    }
}

void Slider::FollowPointer(const PointerEventData& event) {
    if (!IsInteractable()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->screenRect();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    // For a rectangle 200 wide starting at x 100, a pointer at 150 gives 0.25, or 0.75 from right
    // to left.
    float t = horizontal ? (event.position.x - r.xMin()) / length : (event.position.y - r.yMin()) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.0f - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    FollowPointer(event);
}
void Slider::OnDrag(PointerEventData& event) { FollowPointer(event); }

} // namespace Engine
