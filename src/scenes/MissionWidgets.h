#pragma once
// Small builders for the mission screens' widgets: placed elements, labels, panels and buttons bound
// to a component's handler by name. Positions and sizes are in the canvas's reference pixels
// (1280 x 720); `anchor` is both the anchor and the pivot. Panels and buttons are the menu's
// (MenuWidgets): rounded, in its palette.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"
#include "scenes/MenuWidgets.h"

#include <string>

namespace Engine {
class Button;
class Component;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}

namespace MissionWidgets {

// The menu's palette (MenuWidgets): one look for every panel of the game.
inline const Engine::Color kPanel = MenuWidgets::Palette::kPanel;
inline const Engine::Color kOpaquePanel{kPanel.r, kPanel.g, kPanel.b, 1.0f};
inline const Engine::Color kButton = MenuWidgets::Palette::kAction;
inline const Engine::Color kGo = MenuWidgets::Palette::kGood;
inline const Engine::Color kAdvert = MenuWidgets::Palette::kPrimary;
inline const Engine::Color kQuiet = MenuWidgets::Palette::kQuiet;
inline const Engine::Color kGold = MenuWidgets::Palette::kGold;
inline const Engine::Color kDarkText{0.08f, 0.1f, 0.18f, 1.0f};

Engine::GameObject* Element(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                            Engine::Vector2 size, Engine::Vector2 position);
// A full-screen element.
Engine::GameObject* Fill(Engine::World& world, const std::string& name, Engine::Transform& parent);
Engine::Text* Label(Engine::World& world, Engine::Transform& parent, const std::string& text, int fontSize, Engine::Vector2 anchor,
                    Engine::Vector2 size, Engine::Vector2 position, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                    Engine::Color colour = Engine::Color::white, const std::string& objectName = "Label");
// The menu's rounded panel face on `object`, in `colour`.
Engine::Image* Panel(Engine::GameObject& object, Engine::Color colour = kPanel);
// A centred panel that takes the pointer, so taps on it do not reach what is under it.
Engine::GameObject* Dialog(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 size);
// The player's health bar at the top left of a flight's HUD: a filled image that takes no taps.
Engine::Image* HealthBar(Engine::World& world, Engine::Transform& parent);
// A button whose click calls `handler` of `target`.
Engine::Button* MakeButton(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position, const std::string& label, Engine::Color colour,
                           Engine::Component* target, const std::string& handler, int fontSize = 26);

} // namespace MissionWidgets
