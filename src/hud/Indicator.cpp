/*
 * Draws the sight for the current view and a marker over each tagged object that passes the
 * direction and range tests. Update settles the camera and the mode; OnGUI checks the camera
 * again, since the one rendering may differ, and then draws. Markers must pass two tests of
 * direction, first from the jet's nose and then from the camera.
 */
#include "hud/Indicator.h"

#include "flight/FlightSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/gui/GUI.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

// Unit vector, or zero when too short to have a direction.
Vector3 Direction(const Vector3& d) {
    const float m = d.magnitude();
    return m > 0.00001f ? d / m : Vector3::zero;
}

} // namespace

void Indicator::Awake() {
    // A list already filled in is kept, since PrimaryCameraIndex counts into it; the search only
    // fills an empty one.
    if (CockpitCamera.empty())
        for (Engine::Camera* camera : GetComponentsInChildren<Engine::Camera>()) CockpitCamera.emplace_back(camera);
    flight = GetComponent<FlightSystem>();
}

// The camera now rendering wins. The main camera is a fallback for when none is remembered, and
// with nothing rendering the last one stays.
void Indicator::RefreshCamera() {
    if (!CurrentCamera) CurrentCamera = Engine::Camera::main();
    Engine::Camera* rendering = Engine::Camera::current();
    if (!CurrentCamera) CurrentCamera = rendering;
    if (rendering && rendering != CurrentCamera.get()) CurrentCamera = rendering;
}

void Indicator::Update() {
    RefreshCamera();
    // The range test has to come before the indexing: an empty list or an index outside it simply
    // means third-person mode.
    const bool primaryOn = PrimaryCameraIndex >= 0 && PrimaryCameraIndex < static_cast<int>(CockpitCamera.size()) &&
                           CockpitCamera[PrimaryCameraIndex] && CockpitCamera[PrimaryCameraIndex]->enabled();
    Mode = primaryOn ? NavMode::Cockpit : NavMode::Third;
}

void Indicator::OnGUI() {
    if (!Show) return;
    RefreshCamera();
    // Set before any drawing, so Alpha fades the markers along with the sight.
    Engine::GUI::SetColor({1.0f, 1.0f, 1.0f, Alpha});
    if (Mode == NavMode::Cockpit) {
        if (Crosshair_in) DrawCentred(*Crosshair_in, CrosshairOffset_in);
    } else if (Mode == NavMode::Third && Crosshair) {
        DrawCentred(*Crosshair, CrosshairOffset);
    }
    DrawNavEnemy();
}

void Indicator::DrawCentred(const Engine::Texture2D& texture, Vector2 offset) {
    // Halved as integers, which keeps the sight on whole pixels: 1920 wide with a 64-pixel texture
    // gives 960 - 32 = 928, before the offset.
    const float x = static_cast<float>(Engine::Screen::width() / 2 - texture.width() / 2) + offset.x;
    const float y = static_cast<float>(Engine::Screen::height() / 2 - texture.height() / 2) + offset.y;
    Engine::GUI::DrawTexture({x, y, static_cast<float>(texture.width()), static_cast<float>(texture.height())},
                             &texture);
}

void Indicator::DrawNavEnemy() {
    const Vector3 p = transform().position();
    const Vector3 f = transform().forward();
    for (size_t i = 0; i < TargetTag.size(); ++i) {
        // Tags and textures are paired by index. The error is logged once per indicator, so
        // further tags without a texture are skipped silently.
        if (i >= NavTexture.size() || !NavTexture[i]) {
            if (!_reportedMissingMarker)
                Engine::Debug::LogError(fmt::format("Indicator on '{}': no marker texture for tag '{}'; not marked",
                                                    name(), TargetTag[i]));
            _reportedMissingMarker = true;
            continue;
        }
        for (Engine::GameObject* object : Engine::Object::FindGameObjectsWithTag(TargetTag[i])) {
            if (!Engine::IsAlive(*object)) continue;
            const Vector3 d = Engine::TransformOf(*object).position() - p;
            // 0.7 is the cosine of about 45.6 degrees off the nose. An object at the jet's own
            // position has a zero direction, gives 0 and is skipped.
            if (Vector3::Dot(Direction(d), f) < 0.7f) continue;
            if (!(d.magnitude() < DistanceSee)) continue;
            DrawTargetLockon(Engine::TransformOf(*object), static_cast<int>(i));
        }
    }
}

void Indicator::DrawTargetLockon(const Engine::Transform& aimtarget, int type) {
    const Engine::Camera* camera = CurrentCamera.get();
    if (!camera) return;
    if (type < 0 || type >= static_cast<int>(NavTexture.size()) || !NavTexture[type]) return;
    const Vector3 target = aimtarget.position();
    const Engine::Transform& view = camera->transform();
    // Within 60 degrees of the camera's axis. This also drops points behind the camera, which
    // could otherwise project onto the screen; a camera facing backwards therefore shows no
    // markers for targets ahead of the nose.
    if (!(Vector3::Dot(Direction(target - view.position()), view.forward()) > 0.5f)) return;
    const Vector3 s = camera->WorldToScreenPoint(target);
    const Engine::Texture2D& t = *NavTexture[type];
    // Screen points count up from the bottom; GUI rectangles count down from the top.
    const float x = s.x - static_cast<float>(t.width() / 2);
    // On a screen 1080 high, a point at 800 with a 48-pixel marker gives 1080 - 800 - 24 = 256.
    const float y = (static_cast<float>(Engine::Screen::height()) - s.y) - static_cast<float>(t.height() / 2);
    Engine::GUI::DrawTexture({x, y, static_cast<float>(t.width()), static_cast<float>(t.height())}, &t);
}
