#pragma once
// Keeps an icon on the screen-space canvas over the object it sits on (a mission target): over the
// target while it is in view, pinned inside the screen's edges otherwise, with an arrow sprite turned
// toward the target when it is out of view.
//
// The arrow sprite points left (towards −x) as drawn: the icon's rotation turns it from there.
// Positions are screen pixels from the bottom-left, y up, like the canvas. The icon is a
// 100 × 100 canvas-unit rectangle before m_targetIconScale.
//
// The icon goes with its target: hidden while the target (or this component) is off, destroyed
// with it, so a destroyed target leaves no marker pointing at nothing.

#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <memory>

class TargetIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> mainCamera;        // chosen at start and again each frame
    Engine::Ref<Engine::RectTransform> m_icon;     // created at start
    Engine::Ref<Engine::Image> m_iconImage;        // created at start
    Engine::Ref<Engine::Canvas> mainCanvas;        // else the first canvas in this object's children
    std::shared_ptr<Engine::Sprite> m_targetIconOnScreen;
    std::shared_ptr<Engine::Sprite> m_targetIconOffScreen;
    float m_edgeBuffer = 0.0f;                     // pixels kept clear of the screen's edges
    Engine::Vector3 m_targetIconScale;             // the icon's local scale
    bool PointTarget = true;                       // turn the off-screen arrow toward the target
    bool m_outOfScreen = false;                    // the target is outside the view this frame
    Engine::Ref<Engine::GameObject> CAMERAAA;      // required: its camera is preferred when enabled

    // Makes the icon under mainCanvas, named after the target with ": OTI icon".
    void InstainateTargetIcon();
    // Places and turns the icon for this frame's view.
    void UpdateTargetIconPosition();
    // `vector` divided by the largest of its three components. When that is not above zero the
    // vector comes back unchanged, so a point behind and below-left of the view never turns into
    // infinities or NaN.
    static Engine::Vector3 Vector3Maxamize(const Engine::Vector3& vector);

protected:
    void Start() override;
    // After the camera rig has moved the camera, so the icon follows this frame's view.
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ChooseCamera();
    bool _started = false;
};
