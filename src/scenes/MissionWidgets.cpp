/*
 * Small builders for the mission's screens: each creates or dresses one UI object and returns it
 * for the caller to store. Label, Dialog and HealthBar start from Element, which sets the
 * placement rule they share, while Fill stretches over its parent. Panels and buttons get their
 * look from MenuWidgets.
 */
#include "scenes/MissionWidgets.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Engine::GameObject;
using Engine::Vector2;

namespace MissionWidgets {

// The anchor is also the pivot, so `position` runs from a point of the parent to the same point of
// the element. With anchor {1, 1} and position {-296, -20}, the element's top right corner lies
// 296 left of and 20 below the parent's.
GameObject* Element(Engine::World& world, const std::string& name, Engine::Transform& parent, Vector2 anchor, Vector2 size,
                    Vector2 position) {
    GameObject* g = world.CreateGameObject(name, &parent);
    auto* rect = g->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return g;
}

GameObject* Fill(Engine::World& world, const std::string& name, Engine::Transform& parent) {
    GameObject* g = world.CreateGameObject(name, &parent);
    auto* rect = g->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    // With the anchors in opposite corners this is the difference from the parent's size, so zero
    // matches it.
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    return g;
}

Engine::Text* Label(Engine::World& world, Engine::Transform& parent, const std::string& text, int fontSize, Vector2 anchor,
                    Vector2 size, Vector2 position, Engine::TextAnchor alignment, Engine::Color colour, const std::string& objectName) {
    GameObject* g = Element(world, objectName, parent, anchor, size, position);
    auto* t = g->AddComponent<Engine::Text>(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = colour;
    // Text must not catch the taps meant for what lies under it.
    t->raycastTarget = false;
    return t;
}

Engine::Image* Panel(GameObject& object, Engine::Color colour) { return MenuWidgets::PanelImage(object, colour); }

// Returned active; the caller hides it once its contents are in place.
GameObject* Dialog(Engine::World& world, const std::string& name, Engine::Transform& parent, Vector2 size) {
    GameObject* g = Element(world, name, parent, {0.5f, 0.5f}, size, {0, 0});
    Panel(*g);
    return g;
}

Engine::Button* MakeButton(Engine::World& world, const std::string& name, Engine::Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position, const std::string& label, Engine::Color colour, Engine::Component* target,
                           const std::string& handler, int fontSize) {
    // Without a target the handler name is dropped, so the button is left for other code to
    // connect.
    return MenuWidgets::MakeButton(world, name, parent, anchor, size, position, label,
                                   {colour, MenuWidgets::Palette::kText, fontSize}, target, target ? handler : std::string());
}

Engine::Image* HealthBar(Engine::World& world, Engine::Transform& parent) {
    GameObject* bar = Element(world, "HealthBar", parent, {0, 1}, {300, 16}, {20, -24});
    auto* image = bar->AddComponent<Engine::Image>();
    // A filled image can show part of itself, so the bar can shorten while its rectangle stays 300
    // wide.
    image->type = Engine::ImageType::Filled;
    image->color = {0.2f, 0.9f, 0.3f, 0.9f};
    image->raycastTarget = false;
    return image;
}

} // namespace MissionWidgets
