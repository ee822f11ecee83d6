/*
 * Draws the cockpit HUD in one GUI pass, reusing the base class for the camera choice, the
 * crosshair and the enemy markers. The horizon is drawn under a turned GUI matrix that is put back
 * before the speed is written, so the number stays level.
 */
#include "hud/ModernIndicator.h"

#include "flight/FlightSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUIUtility.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"

void ModernIndicator::OnGUI() {
    if (!Show) return;
    // Must come before DrawNavEnemy, whose markers are projected through CurrentCamera.
    RefreshCamera();
    Engine::GUI::SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    if (Mode != NavMode::Cockpit) return;
    // This variant moves its crosshair by the chase-view offset.
    if (Crosshair_in) DrawCentred(*Crosshair_in, CrosshairOffset);
    DrawNavEnemy();
    DrawHorizon();
    DrawSpeed();
}

void ModernIndicator::DrawHorizon() {
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    const Engine::Matrix4x4 kept = Engine::GUI::matrix();
    const Engine::Vector2 centre{static_cast<float>(w / 2), static_cast<float>(h / 2)};
    // Everything drawn until SetMatrix turns with the roll about the screen centre, the line and
    // the ladder alike.
    Engine::GUIUtility::RotateAroundPivot(transform().eulerAngles().z, centre);
    if (HlineTexture) DrawCentred(*HlineTexture, Engine::Vector2::zero);
    if (const Engine::Texture2D* ladder = HlineStepTexture.get()) {
        const float altitude = transform().position().y;
        // Five repeats over 400 pixels, scrolling by one repeat per 100 units of altitude.
        const Engine::Rect where{static_cast<float>(w / 2 - ladder->width() / 2), centre.y - 200.0f,
                                 static_cast<float>(ladder->width()), 400.0f};
        // One repeat is 400 / 5 = 80 pixels high, so a climb of 50 units shifts the strip by half
        // a repeat, 40 pixels.
        Engine::GUI::DrawTextureWithTexCoords(where, ladder, {1.0f, altitude * 0.01f, 1.0f, 5.0f});
    }
    Engine::GUI::SetMatrix(kept);
}

void ModernIndicator::DrawSpeed() {
    const FlightSystem* model = flight.get();
    const Engine::Rigidbody* body = model ? model->GetComponent<Engine::Rigidbody>() : nullptr;
    if (!body) return;
    Engine::GUIStyle style = Engine::GUI::skin().label;
    style.alignment = Engine::TextAnchor::UpperLeft;
    style.outlineColor = {0.0f, 0.0f, 0.0f, 0.8f};   // reads on the haze as on the ground
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    const Engine::Rect where{static_cast<float>(w / 2 - 170), static_cast<float>(h / 2 - 150), 400.0f, 30.0f};
    // Up to seven significant digits: 123.456789 shows as 123.4568.
    Engine::GUI::Label(where, fmt::format("{:.7g}", body->velocity().magnitude()), style);
}
