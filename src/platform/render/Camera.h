#pragma once
// A perspective camera. Its view space is the camera's own frame: +X right, +Y up, looking down +Z
// (left-handed, like the world), so the view matrix is the inverse of the camera's pose with no
// axis flip. The viewport rectangle is normalised to the screen (0..1 from the bottom-left).
//
// Coordinates of the projections:
// - viewport points: x, y from 0 to 1 across the camera's view, from its bottom-left corner;
// - screen points: pixels from the bottom-left corner of the screen, y up;
// - z of both: depth along the camera's forward axis in world units; negative behind the camera.
// Points behind the camera still go through the perspective divide, so they come out mirrored
// through the view centre (a point straight behind lands on the centre, with negative z).

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    struct Ray {
        Vector3 origin;
        Vector3 direction;   // unit length
        Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    };

    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;    // world units along forward
    float farClipPlane = 1000.0f;
    float depth = 0.0f;            // draw order: lower depths render first, higher ones on top
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
    // The camera being rendered; during the GUI pass the last one rendered this frame; otherwise
    // (and in headless runs, where nothing renders) nullptr.
    static Camera* current();
    // Enabled cameras on active objects, by depth (creation order among equal depths).
    static std::vector<Camera*> allCameras();

    // The viewport rectangle in screen pixels (bottom-left origin) and its aspect ratio.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // The world point at depth `z` (world units along forward) behind the given viewport or screen point.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point (z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

private:
    Rect ScreenRectFor(int screenWidth, int screenHeight) const;
    Vector3 ProjectToViewport(const Vector3& world, float aspect) const;
    float TanHalfFov() const;
};

} // namespace Engine
