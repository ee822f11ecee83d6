/*
 * Works out which part of an image shows, first as a fraction of the unit square, then scaled into
 * the sprite's UV rectangle.
 */
#include "platform/ui/Image.h"

namespace Engine {

// NaN fails the comparison and becomes 0.
void Image::SetFillAmount(float value) { _fillAmount = value > 0.0f ? Mathf::Min(value, 1.0f) : 0.0f; }

Rect Image::VisibleFraction() const {
    if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float f = _fillAmount;
    const bool fromFar = fillOrigin == 1;
    // A fill of 0.25 from the far side starts at 0.75.
    if (fillMethod == FillMethod::Horizontal) return {fromFar ? 1.0f - f : 0.0f, 0.0f, f, 1.0f};
    return {0.0f, fromFar ? 1.0f - f : 0.0f, 1.0f, f};
}

Rect Image::VisibleUv() const {
    const Rect whole = sprite ? sprite->uv() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const Rect part = VisibleFraction();
    return {whole.x + part.x * whole.width, whole.y + part.y * whole.height, part.width * whole.width,
            part.height * whole.height};
}

} // namespace Engine
