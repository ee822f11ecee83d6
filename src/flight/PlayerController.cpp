/*
 * Steers the jet from whichever input is in use and passes the view, target and fire commands on
 * to the camera rig and the weapons. Start finds what this needs, and its early returns leave
 * `flight` unset, which keeps Update idle. Update first applies the direction held in `dir`, then
 * reads the next one into it. The button handlers are reached by message as well as from the keys.
 */
#include "flight/PlayerController.h"

#include "core/PropertyManager.h"
#include "flight/FlightSystem.h"
#include "flight/FlightView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/gui/GUI.h"
#include "platform/input/Input.h"
#include "platform/input/SystemInfo.h"
#include "platform/input/TouchControls.h"
#include "platform/runtime/World.h"
#include "services/property/SettingRange.h"

using Key = Services::Property::IPropertyService::Key;
using Engine::Vector2;
using Engine::Vector3;

// These strings are the names messages arrive under, and the slider's handler is bound by one of
// them, so a method can be renamed freely but its string cannot.
PlayerController::PlayerController() {
    Receive("AdjustSens", &PlayerController::AdjustSens);
    Receive("ChangeVieew", &PlayerController::ChangeVieew);
    Receive("NextTarget", &PlayerController::NextTarget);
}

void PlayerController::Start() {
    PropertyManager* manager = PropertyManager::Instance();
    _propertyService = manager ? manager->SharedPropertyService() : nullptr;
    if (!_propertyService) {
        Engine::Debug::LogError("PlayerController: no started PropertyManager; the controls stay off");
        return;
    }
    // The gyroscope has to be on before the neutral is taken below: HeldGravity reads the
    // accelerometer while it is off, and the gyroscope path would then start from another sensor's
    // reading.
    if (Engine::SystemInfo::supportsGyroscope()) {
        m_Gyro = &Engine::Input::gyro();
        m_Gyro->SetEnabled(true);
    }
    Sensitivity = Services::Property::GetSetting(*_propertyService, Key::Sensitivity, 1.0f,
                                                Services::Property::Settings::kSensitivity);
    // Stored before Stored() loads, so the mission starts with the fresh neutral. When the reading
    // is refused, the earlier neutral stays in the save and is loaded instead.
    if (TiltCalibration::AutoCentre()) TiltCalibration::StoreNeutral(TiltCalibration::HeldGravity());
    Tilt = TiltCalibration::Stored();
    _tiltRevision = TiltCalibration::Revision();
    if (!myslider) {
        Engine::Debug::LogError("PlayerController: no sensitivity slider; the controls stay off");
        return;
    }
    // Shows the stored factor without storing it again (the handler stores only the player's choice).
    myslider->SetValueWithoutNotify(Sensitivity);
    // Set only after the checks above have passed, since Update takes a set `flight` as leave to
    // run.
    flight = GetComponent<FlightSystem>();
    View = Engine::Object::FindObjectOfType<FlightView>();
}

void PlayerController::Update() {
    if (!flight || !Active) return;
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) ChangeVieew();   // the desktop's view key
    if (Engine::Input::GetKeyDown(Engine::KeyCode::T)) NextTarget();    // and its target key
    // The jet's flares answer the message, when it carries any.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::F)) Engine::SendMessageTo(gameObject(), "ReleaseFlare");
    ApplyControls();   // with the direction read last frame

    // Comparing the counter spares a read of the save every frame.
    if (_tiltRevision != TiltCalibration::Revision()) {   // calibrated from the settings meanwhile
        Tilt = TiltCalibration::Stored();
        _tiltRevision = TiltCalibration::Revision();
    }
    if (GyroscopeSteering()) {
        const Vector3 gravity = Tilt.Apply(m_Gyro->gravity(), TiltCalibration::GyroReference());
        dir = Vector2(gravity.x * Sensitivity, gravity.y * Sensitivity);
    } else {
        // Y is negated here and again in ApplyControls, so the stick's own sign reaches
        // AxisControl, while the gyroscope's y arrives there negated once.
        dir = Vector2(Engine::TouchControls::GetAxis("Mouse X") * Sensitivity,
                      -Engine::TouchControls::GetAxis("Mouse Y") * Sensitivity);
    }
}

// Asked every frame, so turning `gyroSettings` off in mid-mission hands steering to the stick at
// the next read.
bool PlayerController::GyroscopeSteering() const {
    return gyroSettings && m_Gyro && Engine::SystemInfo::supportsGyroscope();
}

void PlayerController::ApplyControls() {
    FlightSystem& f = *flight;
    const float a = AccelerationSensitivity;
    const float t = Engine::Time::deltaTime();
    f.SimpleControl = SimpleControl;

    if (Acceleration) {
        const Vector3 acc = Tilt.Apply(Engine::Input::acceleration(), TiltCalibration::AccelerometerReference());
        f.FixedX = false;
        f.FixedY = false;
        f.FixedZ = true;
        // Pitch is neutral with the top of the device tilted 0.3 g away from level.
        f.AxisControl({acc.x * a, a * (acc.y + 0.3f) * 0.5f});
        // AxisControl gets the deflection itself; yaw is added to every frame, so it is scaled by
        // the frame time.
        f.yaw += acc.x * a * t * f.SpeedYaw;
    } else {
        f.FixedX = true;
        f.FixedY = false;
        f.FixedZ = true;
        // Limits the length and keeps the direction. With Sensitivity 2, a stick at (0.9, 0) gives
        // 1.8, cut to 1; at gain 5 the first axis then gets 1 * 5 * 0.7 = 3.5.
        if (dir.magnitude() > 1.0f) dir = dir.normalized();
        f.AxisControl({dir.x * a * 0.7f, -dir.y * a * 0.7f});
        f.yaw += t * (a * dir.x * 0.3f) * f.SpeedYaw;
    }

    // Every frame while held: the launcher's fire rate decides which pulls become shots.
    if (Engine::TouchControls::GetButton("Fire1"))
        if (IWeaponController* weapons = f.WeaponControl.get()) weapons->LaunchWeapon();
}

void PlayerController::OnGUI() {
    if (ShowHowto && skin) Engine::GUI::SetSkin(skin.get());
}

// The new factor counts from the next direction read, even when there is no service to store it.
void PlayerController::AdjustSens(float newSens) {
    Sensitivity = newSens;
    if (_propertyService) _propertyService->Set(Key::Sensitivity, newSens);
}

// `Active` is not tested here; only the key's path goes through Update's gate.
void PlayerController::NextTarget() {
    if (FlightSystem* f = flight.get())
        if (IWeaponController* weapons = f->WeaponControl.get()) weapons->NextTarget();
}

void PlayerController::ChangeVieew() {
    if (FlightView* view = View.get()) view->SwitchCameras();
}
