#include "flight/FlightView.h"

#include "flight/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

using Engine::Vector3;

namespace {

void SetView(Engine::GameObject& view, bool on) {
    if (auto* camera = Engine::ComponentOf<Engine::Camera>(view)) camera->SetEnabled(on);
    if (auto* listener = Engine::ComponentOf<Engine::AudioListener>(view)) listener->SetEnabled(on);
}

} // namespace

void FlightView::Awake() {
    Cameras.emplace_back(&gameObject());   // the chase view is always in the cycle
}

void FlightView::Start() {
    _ground = Engine::Object::FindObjectOfType<Engine::TerrainCollider>();
    if (Target) return;
    if (auto* player = Engine::Object::FindObjectOfType<PlayerManager>()) Target = &player->gameObject();
}

void FlightView::FixedUpdate() {
    Engine::GameObject* target = Target.get();
    if (!target) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Transform& t = Engine::TransformOf(*target);
    const Vector3 p = t.position();
    const Vector3 f = t.forward();

    // The swing follows the drag, and springs back once it is let go.
    const Engine::Vector2 asked{Engine::TouchControls::GetAxis("Orbit X") * OrbitYaw, Engine::TouchControls::GetAxis("Orbit Y") * OrbitPitch};
    const bool held = asked.x != 0.0f || asked.y != 0.0f;
    orbit = Engine::Vector2::Lerp(orbit, asked, Engine::Mathf::Clamp01(dt * (held ? OrbitFollow : OrbitReturn)));
    const float swing = Engine::Mathf::Clamp01(std::max(std::fabs(orbit.x) / 30.0f, std::fabs(orbit.y) / 30.0f));

    // Swung round, it looks at the jet itself rather than ahead of its nose.
    transform().LookAt(p + f * (Offset.x * (1.0f - swing)), Vector3::up);
    _restRotation = transform().rotation();
    positionTargetUp = Vector3::Lerp(positionTargetUp, t.up() * Offset.y - f, dt * TurnSpeedMult);
    Vector3 behind = positionTargetUp * Offset.z;
    if (orbit.x != 0.0f || orbit.y != 0.0f) {
        const Vector3 side = Vector3::Cross(Vector3::up, behind).normalized();
        behind = Engine::Quaternion::AngleAxis(orbit.x, Vector3::up) * (Engine::Quaternion::AngleAxis(orbit.y, side) * behind);
    }
    const Vector3 wanted = p + behind;
    // The farther the rig lags, the faster it closes in; far enough off, it jumps onto the spot.
    // While shaken, the transform carries the shake: follow on from the pose under it.
    const Vector3 here = _shaken ? _rest : transform().position();
    _rest = AboveGround(Vector3::Lerp(here, wanted, dt * Vector3::Distance(here, wanted) * FollowSpeedMult));
    _hasRest = true;
    transform().SetPosition(_rest);
}

Vector3 FlightView::AboveGround(Vector3 p) const {
    const auto* ground = static_cast<const Engine::TerrainCollider*>(_ground.get());
    if (!ground) return p;
    const Engine::Transform& g = ground->transform();
    const Vector3 local = g.InverseTransformPoint(p);
    const float floor = g.TransformPoint({local.x, ground->SampleHeight(local.x, local.z), local.z}).y + GroundClearance;
    if (p.y < floor) p.y = floor;
    return p;
}

void FlightView::AddShake(float amount) { _shake = std::clamp(_shake + std::max(amount, 0.0f), 0.0f, 1.0f); }

void FlightView::LateUpdate() {
    if (!_hasRest || (_shake <= 0.0f && !_shaken)) return;
    const float dt = Engine::Time::deltaTime();
    if (dt <= 0.0f) return;   // a stopped clock holds the picture still
    _shake = std::max(0.0f, _shake - ShakeDecay * dt);
    _shaken = _shake > 0.0f;   // once over, this frame puts the view back on its followed pose
    // Two unrelated wobbles per axis, fading with the shake.
    const float k = _shake;
    const float t = Engine::Time::time();
    const float x = std::sin(t * 47.0f) * 0.6f + std::sin(t * 83.0f + 1.3f) * 0.4f;
    const float y = std::sin(t * 59.0f + 0.7f) * 0.6f + std::sin(t * 97.0f + 2.1f) * 0.4f;
    Engine::Transform& view = transform();
    view.SetPosition(AboveGround(_rest + (_restRotation * Vector3::right * x + _restRotation * Vector3::up * y) * (ShakeDistance * k)));
    view.SetRotation(_restRotation * Engine::Quaternion::Euler(y * ShakeDegrees * k, 0.0f, x * ShakeDegrees * k));
}

void FlightView::Update() {
    for (const auto& view : Cameras)
        if (Engine::GameObject* g = view.get())
            if (auto* camera = Engine::ComponentOf<Engine::Camera>(*g); camera && camera->enabled()) return;
    // No view is on (the current one was destroyed, say): fall back to the chase camera.
    SetView(gameObject(), true);
}

void FlightView::AddCamera(Engine::GameObject* cam) {
    Cameras.emplace_back(cam);
}

// A view whose object or camera is gone (a shot-down jet's cockpit camera) leaves the cycle, and the
// index moves with the view on screen, so each press shows the live view after it.
void FlightView::DropGoneViews() {
    const auto hasCamera = [](const Engine::Ref<Engine::GameObject>& view) {
        const Engine::GameObject* g = view.get();
        return g && Engine::ComponentOf<Engine::Camera>(*g);
    };
    if (std::all_of(Cameras.begin(), Cameras.end(), hasCamera)) return;
    const bool valid = indexCamera >= 0 && indexCamera < static_cast<int>(Cameras.size());
    const Engine::GameObject* shown = valid && hasCamera(Cameras[indexCamera]) ? Cameras[indexCamera].get() : nullptr;
    std::erase_if(Cameras, [&](const auto& view) { return !hasCamera(view); });
    const auto at = [&](auto&& match) {
        const auto found = std::find_if(Cameras.begin(), Cameras.end(), match);
        return found == Cameras.end() ? -1 : static_cast<int>(found - Cameras.begin());
    };
    indexCamera = at([&](const auto& view) { return view.get() == shown; });
    if (indexCamera < 0)
        indexCamera = at([](const auto& view) { return Engine::ComponentOf<Engine::Camera>(*view)->enabled(); });
    // None is on yet: the rig's own camera is the one the per-frame check turns back on.
    if (indexCamera < 0) indexCamera = at([&](const auto& view) { return view.get() == &gameObject(); });
    if (indexCamera < 0) indexCamera = 0;
}

void FlightView::SwitchCameras() {
    Engine::Debug::Log("Oye camear");
    DropGoneViews();
    indexCamera += 1;
    if (indexCamera >= static_cast<int>(Cameras.size())) indexCamera = 0;
    for (const auto& view : Cameras)
        if (Engine::GameObject* g = view.get()) SetView(*g, false);
    if (indexCamera < static_cast<int>(Cameras.size()))
        if (Engine::GameObject* g = Cameras[indexCamera].get()) {
            SetView(*g, true);
            Engine::Debug::Log(fmt::format("View: {}", Engine::NameOf(*g)));
        }
}
