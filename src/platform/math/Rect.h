#pragma once
// Axis-aligned rectangle in 32-bit floats: (x, y) is the minimum corner, width and height extend it
// toward +x and +y. Which way +y points on screen is up to the caller (GUI code uses y down from the
// top, screen positions use y up from the bottom).

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    constexpr void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    constexpr void SetSize(Vector2 s) { width = s.x; height = s.y; }
    // Moves the rectangle so its centre is at `c`, keeping its size.
    constexpr void SetCenter(Vector2 c) { x = c.x - width * 0.5f; y = c.y - height * 0.5f; }

    // Half-open: the min edges are inside, the max edges are not. A rectangle with a negative width
    // or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Tests x and y; z is ignored (for screen points that carry depth).
    constexpr bool Contains(const Vector3& p) const { return Contains(Vector2(p.x, p.y)); }
    // True when the interiors intersect: rectangles that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact, field by field.
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
