#pragma once
// Keeps the mission's waypoint image over one target on screen, inside the screen's edges, and
// shows a distance read-out in metres (world units).
//
// The read-out is the distance from `Player` to this component's own object (put it on the waypoint
// to read the distance to it). A target behind this object's forward axis or behind the camera is
// pinned to the left or right edge, on the side where its mirrored projection lands.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MissionWayPoint : public Engine::Component {
public:
    Engine::Ref<Engine::Image> img;           // the waypoint icon
    Engine::Ref<Engine::GameObject> target;   // the point shown
    Engine::Ref<Engine::Text> Distance;       // the read-out, e.g. "249m"
    Engine::Ref<Engine::GameObject> Player;   // the player's jet

protected:
    // After the camera rig has moved the camera, so the icon follows this frame's view.
    void LateUpdate() override;
};
