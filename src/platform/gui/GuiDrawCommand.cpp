/*
 * Maps a recorded rectangle through its GUI matrix into four screen corners, then folds those into
 * an enclosing box.
 */
#include "platform/gui/GuiDrawCommand.h"

namespace Engine {

std::array<Vector2, 4> GuiDrawCommand::Corners() const {
    const Vector2 local[4] = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()},
                              {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Vector2(matrix.MultiplyPoint3x4(Vector3(local[i].x, local[i].y, 0.0f)));
    return out;
}

Rect GuiDrawCommand::Bounds() const {
    const auto c = Corners();
    // Starting from a real corner keeps the origin out of the box. A 10 by 10 square turned 45
    // degrees gets bounds about 14.1 wide.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace Engine
