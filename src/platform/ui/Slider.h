#pragma once
// A slider: a value between minValue and maxValue, optionally whole numbers. Setting a different
// value calls the onValueChanged handlers with it (functions, or component receivers bound by name
// taking a float). Pressing or dragging on the slider moves the value to the pointer's place along
// the slider's rectangle. When set, `fillRect` and `handleRect` follow the value through their anchors.

#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    bool wholeNumbers() const { return _whole; }
    // Each re-clamps the value (and notifies if that changes it).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    float Clamped(float value) const;
    void Apply(float value, bool notify);
    void FollowPointer(const PointerEventData& event);
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    bool _whole = false;
    float _value = 0.0f;
};

} // namespace Engine
