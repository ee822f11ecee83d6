/*
 * Counts shots in Update and draws the count in OnGUI, along with a crosshair and, while the
 * target is ahead of the current camera, a marker with its distance. Marker and crosshair sizes
 * scale with the screen height against 720 pixels; font sizes stay fixed.
 */
#include "scenes/RenderTestHud.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/gui/GUI.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/render/Screen.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/input/TouchControls.h"
#include "platform/runtime/Transform.h"

#include <fmt/format.h>

using namespace Engine;

namespace {
const Color kHudGreen{0.35f, 1.0f, 0.45f, 1.0f};
}

void RenderTestHud::Update() {
    if (!TouchControls::GetButtonDown("Fire1")) return;
    ++_shots;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(SoundLibrary::Get("gun"), 0.8f);
    if (ParticleSystem* flash = muzzleFlash.get()) flash->Emit(12);
}

void RenderTestHud::OnGUI() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // At 1080 pixels high the default 64 becomes 64 * 1080 / 720 = 96 pixels.
    const float s = crosshairSize * h / 720.0f;
    GUI::SetColor(kHudGreen);
    GUI::DrawTexture(Rect(w * 0.5f - s * 0.5f, h * 0.5f - s * 0.5f, s, s), TextureLibrary::Get("crosshair"));

    const Camera* camera = Camera::current();
    if (GameObject* t = target.get(); t && camera) {
        const Vector3 p = camera->WorldToScreenPoint(TransformOf(*t).position());
        // p.z is the depth in front of the camera. A target behind it would still project to a
        // point on the screen, so it gets no marker.
        if (p.z > 0.0f) {
            const float m = 56.0f * h / 720.0f;
            GUI::SetColor(Color(1.0f, 0.3f, 0.25f, 1.0f));
            // Screen points count y up from the bottom and the GUI counts down from the top, hence
            // h - p.y.
            GUI::DrawTexture(Rect(p.x - m * 0.5f, h - p.y - m * 0.5f, m, m), TextureLibrary::Get("lockmarker"));
            GUIStyle style = GUI::skin().label;
            style.fontSize = 14;
            style.textColor = Color(1.0f, 0.45f, 0.4f, 1.0f);
            style.wordWrap = false;
            GUI::Label(Rect(p.x + m * 0.5f + 4.0f, h - p.y - 10.0f, 120.0f, 20.0f), fmt::format("{:.0f} m", p.z), style);
        }
    }
    GUI::SetColor(Color::white);
    GUIStyle style = GUI::skin().label;
    style.fontSize = 16;
    style.alignment = TextAnchor::LowerCenter;
    style.textColor = kHudGreen;
    GUI::Label(Rect(0.0f, h - 236.0f * h / 720.0f, w, 24.0f), fmt::format("SHOTS {}", _shots), style);
}
