#include "hud/MissionWayPoint.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"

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
        const bool behindThis = Vector3::Dot(at - transform().position(), transform().forward()) < 0.0f;
        if (behindThis) {
            p.x = p.x > static_cast<float>(Screen::width() / 2) ? maxX : minX;
        } else if (p.z < 0.0f) {
            // Behind the camera a point projects mirrored through the screen's centre: undone, it
            // goes to the edge on its own side.
            p.x = p.x > static_cast<float>(Screen::width() / 2) ? minX : maxX;
            p.y = height - p.y;
        }
        // std::max/min rather than std::clamp: an icon wider than the screen must not trip it.
        const Vector3 centre(std::max(minX, std::min(p.x, maxX)), std::max(minY, std::min(p.y, maxY)), 0.0f);
        // The icon is placed by its centre, whatever its pivot.
        const Vector3 pivotFromCentre = image->transform().position() -
                                        Vector3(onScreen.center().x, onScreen.center().y, image->transform().position().z);
        image->transform().SetPosition(centre + Vector3(pivotFromCentre.x, pivotFromCentre.y, 0.0f));
        PlaceReadOut(image->rectTransform().screenRect());
    }
    if (Text* text = Distance.get(); text && Player) {
        const float metres = Vector3::Distance(TransformOf(*Player).position(), transform().position());
        if (std::isfinite(metres)) text->text = std::to_string(static_cast<long long>(metres)) + "m";   // truncated
    }
}

void MissionWayPoint::PlaceReadOut(const Rect& icon) {
    Text* label = Distance.get();
    if (!label) return;
    RectTransform& rect = label->rectTransform();
    const Rect now = rect.screenRect();
    const Vector2 half = now.size() * 0.5f;
    std::vector<Rect> occupied;
    for (const auto& piece : keepClear)
        if (RectTransform* r = piece.get(); r && r->isActiveAndEnabled() && &r->gameObject() != &label->gameObject())
            occupied.push_back(r->screenRect());
    if (drawnPieces) drawnPieces(occupied);
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const auto inside = [&](Vector2 centre) {
        centre.x = std::max(screen.xMin() + half.x, std::min(centre.x, screen.xMax() - half.x));
        centre.y = std::max(screen.yMin() + half.y, std::min(centre.y, screen.yMax() - half.y));
        return Rect(centre - half, now.size());
    };
    const auto covered = [&](const Rect& candidate) {
        float area = 0.0f;
        for (const Rect& o : occupied)
            if (candidate.Overlaps(o))
                area += (std::min(candidate.xMax(), o.xMax()) - std::max(candidate.xMin(), o.xMin())) *
                        (std::min(candidate.yMax(), o.yMax()) - std::max(candidate.yMin(), o.yMin()));
        return area;
    };
    // Below the icon first, then above, right, left and the corners, each moved into the screen;
    // in a crowded corner, a step further out each time. Never on the icon itself.
    const Vector2 c = icon.center();
    const Vector2 reach(icon.width / 2.0f + labelGap + half.x, icon.height / 2.0f + labelGap + half.y);
    const Vector2 sides[] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
    constexpr float kStep = 8.0f;   // pixels
    constexpr int kSteps = 24;
    Rect chosen = inside({c.x, c.y - reach.y});
    float least = -1.0f;
    for (int step = 0; step <= kSteps && least != 0.0f; ++step)
        for (const Vector2& side : sides) {
            const float out = static_cast<float>(step) * kStep;
            const Rect candidate = inside({c.x + side.x * (reach.x + out), c.y + side.y * (reach.y + out)});
            if (candidate.Overlaps(icon)) continue;
            const float area = covered(candidate);
            if (least < 0.0f || area < least) {
                chosen = candidate;
                least = area;
            }
            if (area == 0.0f) break;
        }
    const Vector3 position = rect.transform().position();
    const Vector2 shift = chosen.center() - now.center();
    rect.transform().SetPosition(position + Vector3(shift.x, shift.y, 0.0f));
}
