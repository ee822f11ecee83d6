#pragma once
// Keeps the mission's waypoint image over one target on screen, inside the screen's edges by half its
// size around its centre, and shows a distance read-out in metres (world units) beside it.
//
// The read-out is the distance from `Player` to this component's own object (put it on the waypoint
// to read the distance to it). A target behind this object's forward axis is pinned to the left or
// right edge on the side where its projection lands, which for a point behind the camera is the
// mirrored side. A target only behind the camera (the component on the waypoint itself has no
// "behind" of its own) is pinned to the edge on its own side, as the target markers show it.
//
// The read-out sits below the icon, or above, right or left of it, whichever first keeps it inside
// the screen and clear of the HUD pieces named in `keepClear` and `drawnPieces`.

#include "platform/math/Rect.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <functional>
#include <vector>

class MissionWayPoint : public Engine::Component {
public:
    Engine::Ref<Engine::Image> img;           // the waypoint icon
    Engine::Ref<Engine::GameObject> target;   // the point shown
    Engine::Ref<Engine::Text> Distance;       // the read-out, e.g. "249m"
    Engine::Ref<Engine::GameObject> Player;   // the player's jet

    // HUD elements the read-out stays off (the health bar, the counters, the target markers), and
    // what others draw there each frame (the aim cross): screen pixels from the bottom-left.
    std::vector<Engine::Ref<Engine::RectTransform>> keepClear;
    std::function<void(std::vector<Engine::Rect>&)> drawnPieces;
    float labelGap = 2.0f;   // pixels between the icon and the read-out

protected:
    // After the camera rig has moved the camera, so the icon follows this frame's view.
    void LateUpdate() override;

private:
    void PlaceReadOut(const Engine::Rect& icon);
};
