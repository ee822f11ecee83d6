#pragma once
// A UI image: a sprite tinted by the colour. A Filled image shows `fillAmount` (0 to 1) of itself,
// growing from the origin side: Horizontal from the left (origin 0) or right (1), Vertical from the
// bottom (0) or top (1), Radial360 clockwise or not from the top (a renderer cuts the pie).
// Without a sprite the image is a plain rectangle of its colour.

#include "platform/ui/Graphic.h"
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> sprite_) : sprite(std::move(sprite_)) {}

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float value);

    // For Simple images and the straight fills: the part of the rectangle that shows, as a fraction
    // of it (0..1 from its bottom-left), and the matching part of the sprite's texture coordinates.
    Rect VisibleFraction() const;
    Rect VisibleUv() const;

private:
    float _fillAmount = 1.0f;
};

} // namespace Engine
