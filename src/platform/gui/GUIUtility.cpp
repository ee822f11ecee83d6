#include "platform/gui/GUIUtility.h"

#include "platform/gui/GUI.h"

namespace Engine {

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivot) {
    const Vector3 p(pivot.x, pivot.y, 0.0f);
    // About the screen's normal: Euler z takes +x toward +y, which is clockwise with y down.
    const Matrix4x4 turn = Matrix4x4::Translate(p) * Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angle)) *
                           Matrix4x4::Translate(-p);
    GUI::SetMatrix(turn * GUI::matrix());
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    const Vector3 p(pivot.x, pivot.y, 0.0f);
    const Matrix4x4 s = Matrix4x4::Translate(p) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)) * Matrix4x4::Translate(-p);
    GUI::SetMatrix(s * GUI::matrix());
}

} // namespace Engine
