#pragma once
// Building blocks of the menu screens, laid out for a phone held in landscape: canvases that keep
// 720 units of height on every screen (wider screens get more width), panels, labels, icons and
// buttons that look like buttons (a raised rounded face with a label) and click when pressed.
// These are the game's one look for panels: the missions' screens (pause, settings, briefing,
// results) build theirs from the same pieces.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Engine {
class Canvas;
class Slider;
class RectTransform;
class World;
} // namespace Engine

namespace MenuWidgets {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector2;

namespace Palette {
inline const Color kText{0.97f, 0.97f, 1.0f, 1.0f};
inline const Color kDarkText{0.08f, 0.1f, 0.16f, 1.0f};
inline const Color kMuted{0.72f, 0.78f, 0.88f, 1.0f};
inline const Color kPanel{0.1f, 0.14f, 0.24f, 0.98f};
inline const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
inline const Color kPrimary{0.98f, 0.56f, 0.14f, 1.0f};   // play
inline const Color kAction{0.2f, 0.45f, 0.8f, 1.0f};
inline const Color kQuiet{0.26f, 0.3f, 0.4f, 1.0f};
inline const Color kGood{0.22f, 0.62f, 0.34f, 1.0f};
inline const Color kDanger{0.75f, 0.22f, 0.2f, 1.0f};
inline const Color kGold{1.0f, 0.8f, 0.3f, 1.0f};
} // namespace Palette

// A root canvas at `sortingOrder`, scaled so the screen is 720 units high.
Engine::Canvas* MakeCanvas(Engine::World& world, const std::string& name, int sortingOrder, Transform* parent = nullptr);

// An element anchored (and pivoted) at `anchor` of its parent, `size` big, moved by `position`.
GameObject* Element(Engine::World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                    Vector2 position = {0, 0});
// An element covering its parent, inset by `inset` units on every side.
GameObject* Fill(Engine::World& world, const std::string& name, Transform& parent, float inset = 0.0f);

// A rounded panel; `texture` "menu_panel" unless given.
Engine::Image* PanelImage(GameObject& object, const Color& color, const char* texture = "menu_panel");
// A full-screen dimmer that also stops clicks reaching what lies under a dialog.
GameObject* Dimmer(Engine::World& world, Transform& parent);

Engine::Text* Label(Engine::World& world, Transform& parent, const std::string& text, int fontSize,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter, const Color& color = Palette::kText);
// A label in a box of its own.
Engine::Text* LabelAt(Engine::World& world, Transform& parent, const std::string& text, int fontSize, Vector2 anchor,
                      Vector2 size, Vector2 position, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                      const Color& color = Palette::kText);
Engine::Image* Icon(Engine::World& world, Transform& parent, const char* texture, Vector2 anchor, Vector2 size,
                    Vector2 position, const Color& color = Color::white);

struct ButtonStyle {
    Color face = Palette::kAction;
    Color text = Palette::kText;
    int fontSize = 26;
};

// A button whose click plays `clickSound`'s "PlaySound" (when given) and then calls `handler` on
// `target`, with `argument` when it has one.
Engine::Button* MakeButton(Engine::World& world, const std::string& name, Transform& parent, Vector2 anchor,
                           Vector2 size, Vector2 position, const std::string& label, const ButtonStyle& style,
                           Engine::Component* target, const std::string& handler, Engine::MessageArg argument = {},
                           Engine::Component* clickSound = nullptr);

// One half of an ON / OFF pair (or one of a row of choices): a light face the settings tint white
// when it is the current setting and dimmed when not, which ToggleLook then turns into a lit
// (chosen) or an unlit button. `argument`, when it has one, goes to `handler` with the click.
Engine::Button* MakeSwitch(Engine::World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position, const std::string& label, Engine::Component* target, const std::string& handler,
                           Engine::Component* clickSound = nullptr, int fontSize = 24, Engine::MessageArg argument = {});

// A slider of `size` (the track's; the round handle, 40 across, stands out of it): a dark track,
// an orange fill up to the value and a white handle on it.
Engine::Slider* MakeSlider(Engine::World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position);

// Switches the object off (a panel the menu opens later) and returns it.
GameObject* Inactive(GameObject* object);

// A dialog over a dimmed screen, switched off: a panel of `size` with a title. Returns the panel;
// `root` (when given) gets the dialog's root, the object to switch on.
GameObject* Dialog(Engine::World& world, Transform& canvas, const std::string& name, Vector2 size,
                   const std::string& title, GameObject** root = nullptr);

} // namespace MenuWidgets
