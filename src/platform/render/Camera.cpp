/*
 * Finds cameras in the current world and converts points between world, viewport and screen space.
 * The viewport is the middle step: world points are projected into it by a perspective divide, and
 * pixelRect then stretches it over the camera's part of the screen; the reverse calls undo these
 * steps in the opposite order. Nothing is cached, so each call reads the transform, the public
 * fields and the screen size afresh, and a change to them shows in the next call.
 */
#include "platform/render/Camera.h"

#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Below this |w| a point sits on the camera's own plane; dividing by it would give infinities.
constexpr float kMinW = 1e-7f;
} // namespace

Camera* Camera::main() {
    World* world = World::Current();
    if (!world) return nullptr;
    // One object may carry several cameras. A disabled one is passed over and the search goes on,
    // so nullptr means no world or no enabled camera among the tagged objects.
    for (GameObject* g : world->FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : ComponentsOf<Camera>(*g))
            if (c->enabled()) return c;
    return nullptr;
}

Camera* Camera::current() {
    World* world = World::Current();
    const RenderModule* render = world ? world->GetModule<RenderModule>() : nullptr;
    return render ? render->current() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    World* world = World::Current();
    if (!world) return {};
    std::vector<Camera*> cameras = world->FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    // FindObjectsOfType gives creation order; a stable sort keeps it among equal depths.
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Clamps the edges, not the size, so a rectangle hanging off the screen loses only its outer part:
// x = -0.25 with width 1 has edges -0.25 and 0.75, clamped to 0 and 0.75, which is 0..750 on a
// screen 1000 pixels wide.
Rect Camera::ScreenRectFor(int screenWidth, int screenHeight) const {
    const float x0 = Mathf::Clamp01(rect.xMin()), y0 = Mathf::Clamp01(rect.yMin());
    const float x1 = Mathf::Clamp01(rect.xMax()), y1 = Mathf::Clamp01(rect.yMax());
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // A negative width or height would put the far edge before the near one; Max turns that into
    // an empty rectangle.
    return Rect::MinMaxRect(x0 * w, y0 * h, Mathf::Max(x0, x1) * w, Mathf::Max(y0, y1) * h);
}

Rect Camera::pixelRect() const { return ScreenRectFor(Screen::width(), Screen::height()); }
// Rounded, not truncated: a width of 426.7 pixels counts as 427.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

namespace {
// An empty rectangle counts as square, which keeps a zero out of the divisions by aspect.
float AspectOf(const Rect& r) { return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f; }
} // namespace

float Camera::aspect() const { return AspectOf(pixelRect()); }

// Half the visible height at depth 1. With 60 degrees it is tan(30°), about 0.577, so at depth 10
// the view reaches about 5.77 units above and below its centre.
float Camera::TanHalfFov() const { return std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built with scale one in place of the object's own, so a scaled object does not stretch the
    // view. cameraToWorldMatrix must use the same pose for the two to stay inverses.
    return Matrix4x4::Inverse(Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one));
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one);
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const { return ProjectToViewport(world, aspect()); }

// The aspect is a parameter so that WorldToScreenPoint can use one rectangle for both of its
// steps. With a 90 degree view and aspect 2, a point at (10, 5, 10) in the camera's frame gives 10
// / (10 * 1 * 2) = 0.5 and 5 / 10 = 0.5, so it lands at viewport (0.75, 0.75) with z 10.
Vector3 Camera::ProjectToViewport(const Vector3& world, float a) const {
    const Transform& t = transform();
    // Into the camera's frame directly: cheaper and steadier than going through the view matrix.
    const Vector3 v = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const float tanHalf = TanHalfFov();
    float w = v.z;
    // The sign is kept so that a point just behind the plane still comes out mirrored. Only the
    // divisor is changed; the returned z stays the true depth.
    if (std::fabs(w) < kMinW) w = w < 0.0f ? -kMinW : kMinW;
    if (tanHalf == 0.0f || !std::isfinite(tanHalf)) return {0.5f, 0.5f, v.z};
    const float ndcX = v.x / (w * tanHalf * a);
    const float ndcY = v.y / (w * tanHalf);
    return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // An empty viewport divides by one, so the result stays finite.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    // One look at the screen size for both steps.
    const Rect r = pixelRect();
    const Vector3 v = ProjectToViewport(world, AspectOf(r));
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Undoes ProjectToViewport by multiplying by the depth where that divides. With a 90 degree view
// and aspect 2, (0.75, 0.75, 10) goes back to (10, 5, 10) in the camera's frame. At z = 0 every
// viewport point gives the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = TanHalfFov();
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect() * viewport.z,
                        (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Camera::Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const float tanHalf = TanHalfFov();
    const Vector3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf, 1.0f};
    const Transform& t = transform();
    const Vector3 direction = (t.rotation() * local).normalized();
    // The unnormalised vector has a forward part of exactly 1, so scaling it by nearClipPlane
    // lands on the flat near plane. Using the unit direction here would start rays away from the
    // centre short of it.
    return {t.position() + t.rotation() * (local * nearClipPlane), direction};
}

Camera::Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace Engine
