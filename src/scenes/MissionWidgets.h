#pragma once
// Small builders for the mission screens' widgets: placed elements, labels, panels and buttons bound
// to a component's handler by name. Positions and sizes are in the canvas's reference pixels
// (1280 x 720); `anchor` is both the anchor and the pivot.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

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

inline const Engine::Color kPanel{0.03f, 0.05f, 0.12f, 0.82f};
inline const Engine::Color kButton{0.15f, 0.35f, 0.75f, 0.95f};
inline const Engine::Color kGo{0.15f, 0.6f, 0.3f, 0.95f};
inline const Engine::Color kAdvert{0.85f, 0.55f, 0.1f, 0.95f};
inline const Engine::Color kQuiet{0.3f, 0.32f, 0.38f, 0.95f};
inline const Engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};

Engine::GameObject* Element(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                            Engine::Vector2 size, Engine::Vector2 position);
// A full-screen element.
Engine::GameObject* Fill(Engine::World& world, const std::string& name, Engine::Transform& parent);
Engine::Text* Label(Engine::World& world, Engine::Transform& parent, const std::string& text, int fontSize, Engine::Vector2 anchor,
                    Engine::Vector2 size, Engine::Vector2 position, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                    Engine::Color colour = Engine::Color::white, const std::string& objectName = "Label");
// A centred box of the panel colour that takes the pointer, so taps on it do not reach what is under it.
Engine::GameObject* Dialog(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 size);
// A button whose click calls `handler` of `target`.
Engine::Button* MakeButton(Engine::World& world, const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                           Engine::Vector2 size, Engine::Vector2 position, const std::string& label, Engine::Color colour,
                           Engine::Component* target, const std::string& handler, int fontSize = 26);

} // namespace MissionWidgets
