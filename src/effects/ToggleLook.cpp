#include "effects/ToggleLook.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ToggleLook::LateUpdate() {
    auto* image = GetComponent<Engine::Image>();
    if (!image) return;
    const Engine::Color tint = image->color;
    // The menu's marks: white for the current setting, a translucent grey for the other. Anything
    // else is a look of ours, already up to date.
    const bool marked = tint.r >= 0.99f && tint.g >= 0.99f && tint.b >= 0.99f && tint.a >= 0.99f;
    const bool dimmed = !marked && tint.a < 0.9f;
    if (!marked && !dimmed) return;
    _chosen = marked;
    image->color = _chosen ? Lit : Unlit;
    for (auto* text : GetComponentsInChildren<Engine::Text>()) text->color = _chosen ? Lettering : MutedLettering;
}
