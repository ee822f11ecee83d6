#pragma once
// The mission's camera rig: a chase camera on the rig's own object that follows the target (the
// player's jet) from behind and above, plus the other views (cockpit cameras) the view button cycles
// through. A view is a scene object with a camera and, optionally, an audio listener; switching turns
// both on for the new view and off for the others, so the player hears from where they look.
//
// The chase view can be swung round the jet: the touch kit's "Orbit X" and "Orbit Y" (a drag on the
// empty view, the pad's right stick) turn it up to OrbitYaw degrees either side and OrbitPitch up
// or down, looking at the jet; let go, it springs back behind it at OrbitReturn per second.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <vector>

class FlightView : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Target;   // when not set: the object of the scene's PlayerManager
    // The views, in cycle order. The scene's views come first; the rig appends itself when created.
    // A view whose camera is gone is dropped at the next switch.
    std::vector<Engine::Ref<Engine::GameObject>> Cameras;
    float FollowSpeedMult = 0.5f;   // position-following gain, per unit of lag per second
    float TurnSpeedMult = 5.0f;     // per second: how fast the follow direction turns with the target
    int indexCamera = 0;
    // x: look-ahead in front of the nose; y: height of the follow direction; z: follow distance.
    Engine::Vector3 Offset{10.0f, 0.5f, 10.0f};
    Engine::Vector3 positionTargetUp;   // smoothed follow direction, target toward the rig, unscaled
    float OrbitYaw = 160.0f;            // degrees at a full deflection
    float OrbitPitch = 60.0f;
    float OrbitFollow = 8.0f;           // per second: how fast the swing follows the drag
    float OrbitReturn = 3.0f;           // per second: how fast it springs back when let go
    Engine::Vector2 orbit;              // the swing now, degrees (yaw, pitch)

    void AddCamera(Engine::GameObject* cam);
    void SwitchCameras();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void DropGoneViews();
};
