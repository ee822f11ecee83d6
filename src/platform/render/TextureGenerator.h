#pragma once
// Textures drawn in code at fixed pixel sizes. Shapes are described by a test "is this point
// inside?" (or a colour per point) in pixel coordinates from the bottom-left corner of the texture,
// sampled n × n times per pixel so edges come out smooth. A new shape is one such function.
// The texture is painted when it is first used (see Texture2D), a large one on several threads at
// once: a shape function must depend on the point alone (no state it changes, nothing captured by
// reference).

#include "platform/math/Color.h"
#include "platform/render/Texture2D.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class TextureGenerator {
public:
    using Shade = std::function<Color(Vector2 point)>;
    using Inside = std::function<bool(Vector2 point)>;

    // Each pixel is the average of `samples` × `samples` calls, weighted by their alpha so a
    // coloured shape does not get a dark fringe.
    static std::shared_ptr<Texture2D> Generate(std::string name, int width, int height, const Shade& shade,
                                               int samples = 4);
    // `color` where `inside` holds, clear elsewhere.
    static std::shared_ptr<Texture2D> Shape(std::string name, int width, int height, const Color& color,
                                            const Inside& inside, int samples = 4);

    static std::shared_ptr<Texture2D> Solid(std::string name, int width, int height, const Color& color);
    // A filled disc touching the edges of a size × size texture.
    static std::shared_ptr<Texture2D> Circle(std::string name, int size, const Color& color);
    // A circle outline `thickness` pixels wide, its outer edge on the texture's edges.
    static std::shared_ptr<Texture2D> Ring(std::string name, int size, float thickness, const Color& color);
    // Four bars from `gap` pixels off the centre out to the edges, `thickness` pixels wide.
    static std::shared_ptr<Texture2D> Crosshair(std::string name, int size, float thickness, float gap,
                                                const Color& color);
    // A box with rounded corners: `fill` inside, `border` in a band `borderWidth` pixels wide.
    static std::shared_ptr<Texture2D> RoundedBox(std::string name, int width, int height, float radius,
                                                 const Color& fill, const Color& border, float borderWidth);
    // An arrow pointing up (+y): a triangular head over the upper half and a shaft below it.
    static std::shared_ptr<Texture2D> Arrow(std::string name, int size, const Color& color);
};

} // namespace Engine
