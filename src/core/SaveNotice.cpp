/*
 * Asks the preference store on each GUI call whether saves are failing, so the notice goes away by
 * itself once they succeed.
 */
#include "core/SaveNotice.h"

#include "platform/gui/GUI.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureGenerator.h"
#include "platform/storage/PlayerPrefs.h"

void SaveNotice::OnGUI() {
    const Engine::PreferenceStore* store = Engine::PlayerPrefs::Store();
    if (!store || !store->SavesFailing()) return;
    // A copy, so the changes below do not reach the label style shared through the skin.
    Engine::GUIStyle style = Engine::GUI::skin().label;
    style.fontSize = FontSize;
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.textColor = Engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
    style.wordWrap = true;
    // Built anew on each call, so the strip follows a change of screen width.
    const Engine::Rect strip{0.0f, 0.0f, static_cast<float>(Engine::Screen::width()), Height};
    // A dark strip keeps the line readable over a bright sky.
    if (!_backdrop) _backdrop = Engine::TextureGenerator::Solid("save-notice", 4, 4, Engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    Engine::GUI::DrawTexture(strip, _backdrop);
    Engine::GUI::Label(strip, kText, style);
}
