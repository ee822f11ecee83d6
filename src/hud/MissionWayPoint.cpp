#include "hud/MissionWayPoint.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Engine;

void MissionWayPoint::LateUpdate() {
    Image* image = img.get();
    GameObject* point = target.get();
    Camera* camera = Camera::main();
    if (image && point && camera) {
        // Half the icon's size on screen keeps all of it inside the screen.
        const Rect onScreen = image->rectTransform().screenRect();
        const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
        const float minX = onScreen.width / 2.0f, maxX = width - minX;
        const float minY = onScreen.height / 2.0f, maxY = height - minY;
        const Vector3 at = TransformOf(*point).position();
        Vector3 p = camera->WorldToScreenPoint(at);
        // Behind this object's forward axis, or behind the camera: a component placed on the waypoint
        // itself has no "behind" of its own, and a point behind the camera projects mirrored, as if ahead.
        const bool behind = Vector3::Dot(at - transform().position(), transform().forward()) < 0.0f || p.z < 0.0f;
        if (behind)
            p.x = p.x > static_cast<float>(Screen::width() / 2) ? maxX : minX;
        // std::max/min rather than std::clamp: an icon wider than the screen must not trip it.
        image->transform().SetPosition({std::max(minX, std::min(p.x, maxX)), std::max(minY, std::min(p.y, maxY)), 0.0f});
    }
    if (Text* text = Distance.get(); text && Player) {
        const float metres = Vector3::Distance(TransformOf(*Player).position(), transform().position());
        if (std::isfinite(metres)) text->text = std::to_string(static_cast<long long>(metres)) + "m";   // truncated
    }
}
