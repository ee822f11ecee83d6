#pragma once
// The mission's camera rig: a chase camera on the rig's own object that follows the target (the
// player's jet) from behind and above, plus the other views (cockpit cameras) the view button cycles
// through. A view is a scene object with a camera and, optionally, an audio listener; switching turns
// both on for the new view and off for the others, so the player hears from where they look.
//
// The chase view can be swung round the jet: the touch kit's "Orbit X" and "Orbit Y" (a drag on the
// empty view, the pad's right stick) turn it up to OrbitYaw degrees either side and OrbitPitch up
// or down, looking at the jet; let go, it springs back behind it at OrbitReturn per second.
//
// The chase camera never goes below the ground: it is kept GroundClearance above the terrain under
// it (the scene's TerrainCollider, when there is one), also when it follows a wreck into the ground.
// It shakes on request (AddShake: a hit taken, a blast nearby), a little and briefly: the shake is
// laid over the followed pose each frame and never feeds back into the following. Cockpit views,
// and the HUD drawn over any view, do not shake.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/math/Quaternion.h"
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
    float GroundClearance = 2.0f;       // world units
    float ShakeDistance = 0.8f;         // world units of offset at full shake
    float ShakeDegrees = 2.0f;          // of turn at full shake
    float ShakeDecay = 2.5f;            // per second: a full shake is over in 0.4 s

    // More shake, 0..1 (added, at most 1 in all).
    void AddShake(float amount);
    float shake() const { return _shake; }

    void AddCamera(Engine::GameObject* cam);
    void SwitchCameras();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    void DropGoneViews();
    Engine::Vector3 AboveGround(Engine::Vector3 p) const;

    Engine::Vector3 _rest;          // the followed position, without the shake
    Engine::Quaternion _restRotation;
    bool _hasRest = false;
    float _shake = 0.0f;
    bool _shaken = false;   // the view is off its followed pose
    Engine::Ref<Engine::Component> _ground;   // the terrain under the fight
};
