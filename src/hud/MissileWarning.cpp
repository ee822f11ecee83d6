/*
 * Turns the missiles homing on the jet into a tone, a flashing line, radar blips and an arrow.
 * Update asks the flare dispenser which missiles are chasing and records their positions, their
 * count and the nearest. OnGUI draws from those records alone, so it does not depend on a missile
 * still existing by then. Update also switches the tone, and OnDisable releases it.
 */
#include "hud/MissileWarning.h"

#include "combat/FlareDispenser.h"
#include "combat/MoverMissile.h"
#include "effects/LockWarningTone.h"
#include "hud/RadarSystem.h"
#include "platform/gui/GUI.h"
#include "platform/gui/GUIUtility.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <cmath>
#include <limits>

using Engine::Vector2;
using Engine::Vector3;

namespace {
const Engine::Color kWarning{1.0f, 0.22f, 0.18f, 1.0f};
const Engine::Color kFlash{1.0f, 0.93f, 0.6f, 1.0f};
constexpr float kRadarBlip = 12.0f;   // pixels
// One cycle lasts a third of a second: red for 0.2 s, then kFlash for about 0.13 s.
constexpr float kFlashPerSecond = 3.0f;
}

void MissileWarning::Start() {
    if (!Radar) Radar = GetComponent<RadarSystem>();
    _tone = GetComponentInChildren<LockWarningTone>(true);
}

void MissileWarning::Update() {
    const int before = _chasing;
    const auto missiles = FlareDispenser::Chasing(gameObject());
    _chasing = static_cast<int>(missiles.size());
    // Starting from the largest float lets the first missile win the comparison. With no missile
    // it stays there and _nearestAt keeps its old position, so both count only while _chasing is
    // above 0.
    _nearest = std::numeric_limits<float>::max();
    _seenAt.clear();
    for (MoverMissile* missile : missiles) {
        const Vector3 at = missile->transform().position();
        _seenAt.push_back(at);
        if (const float d = Vector3::Distance(at, transform().position()); d < _nearest) {
            _nearest = d;
            _nearestAt = at;
        }
    }
    if (before == 0 && _chasing > 0) Engine::Debug::Log(fmt::format("Warning: missile chasing {}", name()));
    const bool sound = _chasing > 0;
    // The tone counts lockers, so it is told only when the state changes. _sounding follows only
    // once a tone has been told; without one, the call is tried again next frame.
    if (sound != _sounding)
        if (LockWarningTone* tone = _tone.get()) {
            tone->MissileLocked(sound);
            _sounding = sound;
        }
}

void MissileWarning::OnDisable() {
    // Gives back the lock if this component holds one, since no Update will run to do it. The
    // cleared flag lets Update raise it again after re-enabling.
    if (LockWarningTone* tone = _tone.get(); tone && _sounding) tone->MissileLocked(false);
    _sounding = false;
    _chasing = 0;
    _seenAt.clear();
}

void MissileWarning::OnGUI() {
    if (_chasing == 0) return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const Vector2 centre{width / 2.0f, height / 2.0f};

    // The radar: a red blip per missile over its face, on its rim when the missile is beyond its range.
    if (RadarSystem* radar = Radar.get(); radar && Blip)
        for (const Vector3& missile : _seenAt) {
            const Vector2 middle = radar->inposition + Vector2(radar->Size / 2.0f, radar->Size / 2.0f);
            Vector2 at = radar->ConvertToNavPosition(missile);
            // With a Size of 400 the rim lies 200 - 12 = 188 pixels from the middle; a blip
            // farther out keeps its direction and is pulled in to 188.
            const float rim = radar->Size * 0.5f - kRadarBlip;
            if (Vector2::Distance(at, middle) > rim) at = middle + (at - middle).normalized() * rim;
            Engine::GUI::SetColor(kWarning);
            Engine::GUI::DrawTexture({at.x - kRadarBlip / 2.0f, at.y - kRadarBlip / 2.0f, kRadarBlip, kRadarBlip}, Blip);
        }

    // Flashing between red and a hot white-yellow, both bright on sky, sand and snow.
    const bool lit = std::fmod(Engine::Time::unscaledTime() * kFlashPerSecond, 1.0f) < 0.6f;
    const Engine::Color shade = lit ? kWarning : kFlash;
    Engine::GUIStyle style = Engine::GUI::skin().label;
    style.fontSize = std::max(26, static_cast<int>(height / 24.0f));
    style.alignment = Engine::TextAnchor::MiddleCenter;
    style.textColor = shade;
    style.outlineColor = {0.0f, 0.0f, 0.0f, 0.9f};
    Engine::GUI::SetColor(Engine::Color::white);
    Engine::GUI::Label({centre.x - 200.0f, height * 0.22f, 400.0f, 40.0f}, _chasing > 1 ? "MISSILES" : "MISSILE", style);

    // The arrow: toward the nearest missile, as the view on screen sees it.
    Engine::Camera* camera = Engine::Camera::current();
    if (!camera || !Arrow) return;
    // Turned into the camera's axes rather than projected, so a missile behind is not mirrored.
    // Depth is dropped: (3, 0, -50) gives the direction (1, 0), an arrow on the right turned by 90
    // degrees.
    const Vector3 seen = camera->transform().InverseTransformDirection(_nearestAt - camera->transform().position());
    Vector2 direction{seen.x, seen.y};
    if (direction.magnitude() < 1e-4f) direction = {0.0f, -1.0f};   // straight behind or ahead: below
    direction = direction.normalized();
    const float radius = height * 0.36f;
    // GUI y grows downward; the arrow's texture points up.
    const Vector2 at{centre.x + direction.x * radius, centre.y - direction.y * radius};
    const float angle = std::atan2(direction.x, direction.y) * Engine::Mathf::Rad2Deg;
    const float size = 56.0f;
    const Engine::Matrix4x4 before = Engine::GUI::matrix();
    Engine::GUIUtility::RotateAroundPivot(angle, at);
    Engine::GUI::SetColor(shade);
    Engine::GUI::DrawTexture({at.x - size / 2.0f, at.y - size / 2.0f, size, size}, Arrow);
    // The turn must end here, or the distance below would be drawn tilted with the arrow.
    Engine::GUI::SetMatrix(before);
    Engine::GUI::SetColor(Engine::Color::white);
    style.fontSize = std::max(20, static_cast<int>(height / 32.0f));
    Engine::GUI::Label({at.x - 60.0f, at.y + size / 2.0f, 120.0f, 28.0f}, fmt::format("{} m", static_cast<int>(_nearest)), style);
}
