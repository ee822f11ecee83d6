/*
 * Turns shape descriptions into RGBA8 textures by sampling each pixel at several points. The shape
 * builders reduce their parameters to a function of one point and hand it to Generate, either
 * directly or through Shape, which turns a yes/no test into a colour. Generate only wraps that
 * function in a painter; the sampling loop runs later, when the pixels are first needed, so the
 * shape functions capture their values by copy. Solid skips this route and fills its pixels at
 * once.
 */
#include "platform/render/TextureGenerator.h"

#include "platform/runtime/ParallelFor.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Signed distance to a rounded box centred at `c` with half-extents `h` and corner radius `r`
// (negative inside).
float RoundedBoxDistance(Vector2 p, Vector2 c, Vector2 h, float r) {
    // qx and qy say how far the point lies beyond an inner box shrunk by r on every side. With h =
    // (64, 24), r = 12 and a point 60 right and 20 up from the centre, qx = 60 - 52 = 8 and qy =
    // 20 - 12 = 8, so the result is about 11.31 - 12 = -0.69, just inside the corner.
    const float qx = std::fabs(p.x - c.x) - (h.x - r);
    const float qy = std::fabs(p.y - c.y) - (h.y - r);
    const float outside = Vector2(Mathf::Max(qx, 0.0f), Mathf::Max(qy, 0.0f)).magnitude();
    // The Min term counts only within the inner box, where `outside` is 0. At the centre of that
    // same box it is -12, and -12 - 12 = -24 is the depth below the nearest side.
    return outside + Mathf::Min(Mathf::Max(qx, qy), 0.0f) - r;
}

// Left of the directed edge a -> b (counter-clockwise polygons have their inside on the left).
bool LeftOf(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0.0f; }

} // namespace

std::shared_ptr<Texture2D> TextureGenerator::Generate(std::string name, int width, int height, const Shade& shade,
                                                      int samples) {
    // Without this, a count of zero or less would make no shade calls and leave every pixel clear.
    samples = samples < 1 ? 1 : samples;
    // The painter outlives this call, so it holds its own copies of `shade` and the sample count.
    auto texture = Texture2D::CreatePainted(std::move(name), width, height, [shade, samples](int w, int h, std::vector<uint8_t>& out) {
        const float n = static_cast<float>(samples);
        const float count = n * n;
        // Counts all shade calls; divided by the rows below it gives the cost of one row. A 128 ×
        // 48 texture at 4 samples takes 98304 calls, 2048 per row. The max() there avoids dividing
        // by zero rows.
        const size_t work = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(samples * samples);
        // Rows in bands on a few threads: a large panel takes millions of shade calls, which its
        // screen waits for at its first frame.
        ParallelFor(static_cast<size_t>(h), work / static_cast<size_t>(std::max(h, 1)), [&](size_t y0, size_t y1) {
            // Writes rows y0 up to but not including y1 and nothing else in `out`, so bands that
            // do not overlap need no lock.
            for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
                for (int x = 0; x < w; ++x) {
                    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
                    for (int sy = 0; sy < samples; ++sy)
                        for (int sx = 0; sx < samples; ++sx) {
                            // Samples sit at the centres of an n × n grid of cells: with n = 4,
                            // pixel 0 is sampled at 0.125, 0.375, 0.625 and 0.875.
                            const Vector2 p{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / n,
                                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / n};
                            const Color c = shade(p);
                            r += c.r * c.a;
                            g += c.g * c.a;
                            b += c.b * c.a;
                            a += c.a;
                        }
                    // Colour is divided by the summed alpha, but alpha by the number of samples.
                    // Opaque white in 8 of 16 samples gives 8 / 8 = 1 for each colour channel and
                    // 8 / 16 = 0.5 for alpha. The test avoids 0 / 0 where nothing covers the
                    // pixel.
                    const Color pixel = a > 0.0f ? Color(r / a, g / a, b / a, a / count) : Color::clear;
                    // Written in place: `out` must already hold w × h × 4 bytes.
                    uint8_t* at = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
                    at[0] = Texture2D::ToByte(pixel.r);
                    at[1] = Texture2D::ToByte(pixel.g);
                    at[2] = Texture2D::ToByte(pixel.b);
                    at[3] = Texture2D::ToByte(pixel.a);
                }
        });
    });
    // Only raises the version; it does not make the painter run.
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureGenerator::Shape(std::string name, int width, int height, const Color& color,
                                                   const Inside& inside, int samples) {
    // Painted later: the shape is kept by value.
    return Generate(std::move(name), width, height,
                    [inside, color](Vector2 p) { return inside(p) ? color : Color::clear; }, samples);
}

std::shared_ptr<Texture2D> TextureGenerator::Solid(std::string name, int width, int height, const Color& color) {
    auto texture = Texture2D::Create(std::move(name), width, height);
    texture->Fill(color);
    texture->Apply();
    return texture;
}

std::shared_ptr<Texture2D> TextureGenerator::Circle(std::string name, int size, const Color& color) {
    const float r = static_cast<float>(size) * 0.5f;
    return Shape(std::move(name), size, size, color, [r](Vector2 p) { return (p - Vector2(r, r)).magnitude() <= r; });
}

std::shared_ptr<Texture2D> TextureGenerator::Ring(std::string name, int size, float thickness, const Color& color) {
    const float r = static_cast<float>(size) * 0.5f;
    return Shape(std::move(name), size, size, color, [r, thickness](Vector2 p) {
        const float d = (p - Vector2(r, r)).magnitude();
        // A size of 64 and thickness of 4 keeps distances from 28 to 32. A thickness of at least
        // the radius gives a filled disc.
        return d <= r && d >= r - thickness;
    });
}

std::shared_ptr<Texture2D> TextureGenerator::Crosshair(std::string name, int size, float thickness, float gap,
                                                       const Color& color) {
    const float c = static_cast<float>(size) * 0.5f;
    const float half = thickness * 0.5f;
    return Shape(std::move(name), size, size, color, [c, half, gap](Vector2 p) {
        const float dx = std::fabs(p.x - c), dy = std::fabs(p.y - c);
        // Size 64, thickness 2 and gap 8 put the horizontal bars at y 31 to 33, with x up to 24
        // and from 40 on. No outer limit is tested; the texture's edge ends the bars.
        return (dy <= half && dx >= gap) || (dx <= half && dy >= gap);
    });
}

std::shared_ptr<Texture2D> TextureGenerator::RoundedBox(std::string name, int width, int height, float radius,
                                                        const Color& fill, const Color& border, float borderWidth) {
    const Vector2 h{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    // A radius above half the shorter side would give the inner box in RoundedBoxDistance a
    // negative half-extent.
    const float r = Mathf::Clamp(radius, 0.0f, Mathf::Min(h.x, h.y));
    return Generate(std::move(name), width, height, [=](Vector2 p) {
        const float d = RoundedBoxDistance(p, h, h, r);
        if (d > 0.0f) return Color::clear;
        // The border is taken from the inside of the box, so it never widens the shape; a width of
        // 0 leaves only `fill`.
        return d > -borderWidth ? border : fill;
    });
}

std::shared_ptr<Texture2D> TextureGenerator::Arrow(std::string name, int size, const Color& color) {
    const float s = static_cast<float>(size);
    // Head: a triangle over the upper half; shaft: a bar a quarter of the size wide below it.
    const Vector2 tip{s * 0.5f, s}, left{0.0f, s * 0.5f}, right{s, s * 0.5f};
    const float shaftHalf = s * 0.125f;
    return Shape(std::move(name), size, size, color, [=](Vector2 p) {
        // The corners run left, right, tip, which is counter-clockwise as LeftOf needs; the
        // opposite order would lose the head.
        const bool head = LeftOf(left, right, p) && LeftOf(right, tip, p) && LeftOf(tip, left, p);
        const bool shaft = p.y < s * 0.5f && std::fabs(p.x - s * 0.5f) <= shaftHalf;
        return head || shaft;
    });
}

} // namespace Engine
