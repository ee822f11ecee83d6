/*
 * Makes the pieces of a menu screen in layers. Element and Fill create bare rectangles;
 * PanelImage, Label and Icon put pictures and words on them; buttons, switches, sliders and
 * dialogs are assembled from those. In the composites the face or track takes the touch, while the
 * text and decoration on top let touches through. A caller makes a canvas first, then passes its
 * transform down as the parent.
 */
#include "scenes/MenuWidgets.h"

#include "platform/render/Sprite.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "effects/ToggleLook.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace MenuWidgets {

using namespace Engine;

Canvas* MakeCanvas(World& world, const std::string& name, int sortingOrder, Transform* parent) {
    auto* canvas = world.CreateGameObject(name, parent)->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->referenceResolution = {1280.0f, 720.0f};
    canvas->matchWidthOrHeight = 1.0f;   // landscape phones differ in width, not in what fits top to bottom
    return canvas;
}

GameObject* Element(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                    Vector2 position) {
    GameObject* g = world.CreateGameObject(name, &parent);
    auto* rt = g->AddComponent<RectTransform>();
    // Equal anchors tie the element to one point of its parent, so sizeDelta is its real size, and
    // the matching pivot measures `position` from the same side. Anchor {0.5, 1} with position {0,
    // -24}, as in a dialog's title, puts the top edge 24 units below the parent's top.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return g;
}

GameObject* Fill(World& world, const std::string& name, Transform& parent, float inset) {
    GameObject* g = world.CreateGameObject(name, &parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    // With the anchors stretched to the parent's corners, sizeDelta is a difference from the
    // parent's size: an inset of 10 gives -20, which is 10 off each side.
    rt->sizeDelta = {-2.0f * inset, -2.0f * inset};
    rt->SetAnchoredPosition({0.0f, 0.0f});
    return g;
}

Image* PanelImage(GameObject& object, const Color& color, const char* texture) {
    auto* image = object.AddComponent<Image>(Sprite::Create(TextureLibrary::Get(texture)));
    image->color = color;
    return image;
}

GameObject* Dimmer(World& world, Transform& parent) {
    GameObject* dim = Fill(world, "Dimmer", parent);
    // raycastTarget is left alone here, unlike in labels and icons, since catching clicks is half
    // of a dimmer's job.
    dim->AddComponent<Image>()->color = Palette::kDim;
    return dim;
}

Text* Label(World& world, Transform& parent, const std::string& text, int fontSize, TextAnchor alignment,
            const Color& color) {
    GameObject* g = Fill(world, "Label", parent);
    auto* t = g->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    // Otherwise the text, which covers its parent, would take the press meant for the button face
    // under it.
    t->raycastTarget = false;
    return t;
}

Text* LabelAt(World& world, Transform& parent, const std::string& text, int fontSize, Vector2 anchor, Vector2 size,
              Vector2 position, TextAnchor alignment, const Color& color) {
    GameObject* g = Element(world, "Text", parent, anchor, size, position);
    auto* t = g->AddComponent<Text>(text);
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Image* Icon(World& world, Transform& parent, const char* texture, Vector2 anchor, Vector2 size, Vector2 position,
            const Color& color) {
    auto* image = Element(world, texture, parent, anchor, size, position)
                      ->AddComponent<Image>(Sprite::Create(TextureLibrary::Get(texture)));
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Button* MakeButton(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 position, const std::string& label, const ButtonStyle& style, Component* target,
                   const std::string& handler, MessageArg argument, Component* clickSound) {
    GameObject* g = Element(world, name, parent, anchor, size, position);
    auto* face = PanelImage(*g, style.face, "menu_button");
    auto* button = g->AddComponent<Button>();
    button->targetGraphic = face;
    // Added before the action, to keep the sound first in the click's list of handlers.
    if (clickSound) button->onClick.AddHandler(clickSound, "PlaySound");
    if (target) {
        // Without an argument the handler is registered through the shorter overload, rather than
        // with an empty value to pass on.
        if (argument.has_value()) button->onClick.AddHandler(target, handler, std::move(argument));
        else button->onClick.AddHandler(target, handler);
    }
    if (!label.empty()) Label(world, g->transform(), label, style.fontSize, TextAnchor::MiddleCenter, style.text);
    return button;
}

Button* MakeSwitch(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position,
                   const std::string& label, Component* target, const std::string& handler, Component* clickSound, int fontSize,
                   MessageArg argument) {
    // MakeButton takes the argument before the sound, the reverse of the order here.
    Button* button = MakeButton(world, name, parent, anchor, size, position, label, {Color::white, Palette::kDarkText, fontSize},
                                target, handler, std::move(argument), clickSound);
    button->gameObject().AddComponent<ToggleLook>();
    return button;
}

Slider* MakeSlider(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position) {
    GameObject* track = Element(world, name, parent, anchor, size, position);
    PanelImage(*track, Color(0.03f, 0.05f, 0.1f, 1.0f), "menu_button");
    auto* slider = track->AddComponent<Slider>();
    GameObject* fill = Fill(world, "Fill", track->transform());
    PanelImage(*fill, Palette::kPrimary, "menu_button")->raycastTarget = false;
    GameObject* handle = Element(world, "Handle", track->transform(), {0, 0.5f}, {40, 40}, {0, 0});
    // Element set the pivot to the left edge along with the anchor. Centring it puts the middle of
    // the knob, not its edge, on the point it is anchored to.
    handle->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    Icon(world, handle->transform(), "dot", {0.5f, 0.5f}, {40, 40}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    return slider;
}

GameObject* Inactive(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* Dialog(World& world, Transform& canvas, const std::string& name, Vector2 size, const std::string& title,
                   GameObject** root) {
    GameObject* r = Fill(world, name, canvas);
    // The dimmer has to be made before the panel, so that it lies under the panel and not over it.
    Dimmer(world, r->transform());
    GameObject* panel = Element(world, "Panel", r->transform(), {0.5f, 0.5f}, size, {0, 0});
    PanelImage(*panel, Palette::kPanel);
    LabelAt(world, panel->transform(), title, 36, {0.5f, 1}, {size.x - 40, 50}, {0, -24}, TextAnchor::MiddleCenter);
    if (root) *root = r;
    // Only the root is switched off; the panel stays on inside it, so switching the root on shows
    // the whole dialog. The caller can go on filling the returned panel meanwhile.
    Inactive(r);
    return panel;
}

} // namespace MenuWidgets
