/*
 * Makes a Place into a screen element with both anchors on one point, so its size does not follow
 * the parent's.
 */
#include "scenes/ControlPlaces.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

namespace ControlPlaces {

Engine::GameObject* Make(Engine::World& world, const std::string& name, Engine::Transform& parent, const Place& place) {
    Engine::GameObject* g = world.CreateGameObject(name, &parent);
    auto* rect = g->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = place.anchor;
    // An uncentred place hangs by its anchor: kZoom's {1, 1} puts its right edge 296 in and its
    // top edge 78 down.
    rect->pivot = place.centred ? Engine::Vector2{0.5f, 0.5f} : place.anchor;
    rect->sizeDelta = place.size;
    rect->SetAnchoredPosition(place.offset);
    return g;
}

} // namespace ControlPlaces
