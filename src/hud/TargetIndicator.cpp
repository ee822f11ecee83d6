/*
 * Keeps one icon on a canvas over this object, held inside the screen edges when the object is out
 * of view. Start builds the icon and sets _started only once a camera and a canvas are found;
 * until then LateUpdate does nothing. Each LateUpdate then chooses the camera and places the icon
 * through it.
 */
#include "hud/TargetIndicator.h"

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

void TargetIndicator::Start() {
    Camera* preferred = CAMERAAA ? CAMERAAA->GetComponent<Camera>() : nullptr;
    if (!preferred) {
        Debug::LogError(fmt::format("TargetIndicator on '{}': CAMERAAA with a camera is required; no icon",
                                    gameObject().name()));
        return;
    }
    ChooseCamera();
    if (!mainCanvas) mainCanvas = GetComponentInChildren<Canvas>();
    if (!mainCanvas) {
        Debug::LogError(fmt::format("TargetIndicator on '{}': no canvas; no icon", gameObject().name()));
        return;
    }
    InstainateTargetIcon();
    _started = true;
}

void TargetIndicator::InstainateTargetIcon() {
    if (!mainCanvas) return;
    // The icon hangs under the canvas, not directly under this object, so OnEnable, OnDisable and
    // OnDestroy have to pass this object's state on to it.
    GameObject* icon = GameObject::Create(gameObject().name() + ": OTI icon", &mainCanvas->transform());
    m_icon = icon->AddComponent<RectTransform>();
    icon->transform().SetLocalScale(m_targetIconScale);
    auto* image = icon->AddComponent<Image>(m_targetIconOnScreen);
    image->raycastTarget = false;   // a marker never takes the player's taps
    m_iconImage = image;
}

void TargetIndicator::OnEnable() {
    // There is no icon until Start has made it.
    if (m_icon) m_icon->gameObject().SetActive(true);
}

void TargetIndicator::OnDisable() {
    if (m_icon) m_icon->gameObject().SetActive(false);
}

void TargetIndicator::OnDestroy() {
    if (m_icon) Destroy(&m_icon->gameObject());
}

// A disabled preferred camera gives way to the main one; with no main camera it still projects.
// Chosen again every frame, so a switched view (the cockpit's) takes the icon along.
void TargetIndicator::ChooseCamera() {
    Camera* preferred = CAMERAAA ? CAMERAAA->GetComponent<Camera>() : nullptr;
    Camera* main = Camera::main();
    mainCamera = preferred && (preferred->enabled() || !main) ? preferred : main;
}

void TargetIndicator::LateUpdate() {
    if (!_started) return;
    ChooseCamera();
    UpdateTargetIconPosition();
}

void TargetIndicator::UpdateTargetIconPosition() {
    Camera* camera = mainCamera.get();
    RectTransform* icon = m_icon.get();
    if (!camera || !icon) return;
    const Vector3 target = transform().position();
    Vector3 v = camera->WorldToViewportPoint(target);
    m_outOfScreen = v.x > 1.0f || v.y > 1.0f || v.x < 0.0f || v.y < 0.0f;
    // Behind the camera the projection comes out mirrored: undo that and push it to the far edge.
    if (v.z < 0.0f) v = Vector3Maxamize(Vector3(1.0f - v.x, 1.0f - v.y, 0.0f));
    const Vector3 s = camera->ViewportToScreenPoint(v);
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Clamped by hand so that a bad value lands on an edge instead of passing through.
    const auto clamp = [](float value, float low, float high) { return std::isnan(value) ? low : std::max(low, std::min(value, high)); };
    // With a buffer of 30 on a screen 1920 wide, x stays within 30 to 1890.
    const Vector3 place(clamp(s.x, m_edgeBuffer, width - m_edgeBuffer), clamp(s.y, m_edgeBuffer, height - m_edgeBuffer),
                        std::isnan(s.z) ? 0.0f : s.z);
    icon->transform().SetPosition(place);
    Image* image = m_iconImage.get();
    if (m_outOfScreen) {
        if (image) image->sprite = m_targetIconOffScreen;
        if (PointTarget) {
            const Vector3 l = camera->transform().InverseTransformPoint(target);
            // A target straight above gives -90 and one to the right -180, so the off-screen
            // sprite has to point left when unturned.
            icon->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, -std::atan2(l.x, l.y) * Mathf::Rad2Deg - 90.0f));
        }
    } else {
        // Clears the turn left from the time off screen, so the on-screen sprite stands upright.
        icon->transform().SetRotation(Quaternion::identity);
        if (image) image->sprite = m_targetIconOnScreen;
    }
}

// Scales the vector so that its largest part becomes 1, which keeps the ratio between x and y.
Vector3 TargetIndicator::Vector3Maxamize(const Vector3& vector) {
    const float largest = std::max({vector.x, vector.y, vector.z});
    // Dividing by zero or a negative would blow up or flip the signs, so such a vector is returned
    // as it is and the caller's clamp brings it to an edge. The negated test also catches NaN.
    if (!(largest > 0.0f) || !std::isfinite(largest)) return vector;
    return vector / largest;
}
