#include "core/SaveNotice.h"

#include "platform/gui/GUI.h"
#include "platform/render/Screen.h"
#include "platform/storage/PlayerPrefs.h"

void SaveNotice::OnGUI() {
    const Engine::PreferenceStore* store = Engine::PlayerPrefs::Store();
    if (!store || !store->SavesFailing()) return;
    Engine::GUIStyle style = Engine::GUI::skin().label;
    style.fontSize = FontSize;
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.textColor = Engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
    style.wordWrap = true;
    Engine::GUI::Label(Engine::Rect{0.0f, 0.0f, static_cast<float>(Engine::Screen::width()), Height}, kText, style);
}
