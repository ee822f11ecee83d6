/*
 * Draws the full-screen advert panel and turns a press on its button into a call to the
 * simulator's Close. OnAttach registers Draw as a GUI overlay; each Draw asks the simulator afresh
 * what is showing, so the panel keeps no advert state of its own. Countdown, labels and button all
 * follow from that one answer.
 */
#include "platform/backends/adsim/AdPanel.h"

#include "platform/backends/adsim/SimulatedAdMediation.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GuiModule.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureGenerator.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <cmath>

namespace Engine {

namespace {
// Works on a copy of the skin's label style, so other labels keep their look.
GUIStyle Text(int size, TextAnchor alignment, Color color) {
    GUIStyle style = GUI::skin().label;
    style.fontSize = size;
    style.alignment = alignment;
    style.textColor = color;
    style.wordWrap = false;
    return style;
}

// Whether the player clicked or tapped inside `rect` (GUI pixels, y down) in this frame.
bool Pressed(const Rect& rect) {
    // Input positions count y from the bottom and GUI rectangles from the top, hence the flip: on
    // a screen 1080 high, a press at y 1000 is at GUI y 80.
    const float height = static_cast<float>(Screen::height());
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 mouse = Input::mousePosition();
        if (rect.Contains(Vector2(mouse.x, height - mouse.y))) return true;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began && rect.Contains(Vector2(touch.position.x, height - touch.position.y)))
            return true;
    }
    return false;
}
} // namespace

Rect AdPanel::CloseButton(float width, float height) {
    // At 1920 x 1080 this gives 260 x 56 pixels with its left edge at 1636; at 400 x 480 it gives
    // 160 x 36 at 216.
    const float w = std::min(260.0f, width * 0.4f);
    const float h = std::clamp(height * 0.07f, 36.0f, 56.0f);
    return Rect(width - w - 24.0f, 24.0f, w, h);
}

void AdPanel::OnAttach(World& world) {
    _world = &world;
    _backdrop = TextureGenerator::Solid("adsim-backdrop", 4, 4, Color{0.06f, 0.08f, 0.12f, 0.96f});
    _button = TextureGenerator::Solid("adsim-button", 4, 4, Color{0.85f, 0.85f, 0.9f, 0.95f});
    // Modules live as long as their world, so the overlay never outlives this panel.
    GuiModule::Of(world).AddOverlay(this, [this] { Draw(); });
}

void AdPanel::Draw() {
    SimulatedAdMediation* sdk = _world->GetModule<SimulatedAdMediation>();
    const auto showing = sdk ? sdk->Showing() : std::nullopt;
    // Over the game the advert takes every touch and click, as a phone's full-screen advert does.
    if (UiSystem* ui = _world->GetModule<UiSystem>()) ui->SetPointersBlocked(showing.has_value());
    // Must stay below the call above, which also lifts the block once the advert is gone.
    if (!showing) return;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const bool rewarded = showing->type == AdType::RewardedVideo;
    const bool ended = showing->secondsLeft <= 0.0;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};

    GUI::DrawTexture(Rect(0.0f, 0.0f, width, height), _backdrop);
    GUI::Label(Rect(0.0f, height * 0.30f, width, 60.0f), rewarded ? "Rewarded video" : "Advertisement",
               Text(44, TextAnchor::MiddleCenter, white));
    GUI::Label(Rect(0.0f, height * 0.30f + 64.0f, width, 30.0f),
               showing->precache ? "a short message from our sponsor" : "a message from our sponsor",
               Text(20, TextAnchor::MiddleCenter, Color{0.7f, 0.75f, 0.8f, 1.0f}));
    // Rounded up, so 4.2 s reads as 5 and 0 is not shown while time is left.
    const int seconds = static_cast<int>(std::ceil(showing->secondsLeft));
    const std::string countdown = !ended ? (rewarded ? fmt::format("Reward in {} s", seconds) : fmt::format("{} s", seconds))
                                  : rewarded ? "Reward earned" : "";
    GUI::Label(Rect(0.0f, height * 0.55f, width, 50.0f), countdown, Text(32, TextAnchor::MiddleCenter, white));

    const Rect close = CloseButton(width, height);
    GUI::DrawTexture(close, _button);
    const char* label = rewarded && !ended ? "Close: no reward" : rewarded ? "Collect and close" : "Close";
    GUI::Label(close, label, Text(20, TextAnchor::MiddleCenter, Color{0.08f, 0.1f, 0.14f, 1.0f}));
    // `sdk` is not null here, since something is showing. Close judges by the simulator's own
    // clock whether the video was watched, not by the label drawn.
    if (Pressed(close)) sdk->Close();
}

} // namespace Engine
