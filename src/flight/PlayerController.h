#pragma once
// Turns the player's input into commands for the flight model of the player's jet and pulls its
// trigger. Steering comes from the accelerometer (a per-jet setting), from the gyroscope (when gyro
// steering is on and the device has one) or from the on-screen stick; the stored sensitivity scales
// the last two. Both tilt paths read gravity through the player's tilt calibration.
//
// The gyroscope and stick are read at the end of the frame and applied in the next one: a one-frame
// delay the accelerometer path does not have.

#include "platform/runtime/Component.h"
#include "platform/gui/GUISkin.h"
#include "platform/input/Gyroscope.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/math/Vector2.h"
#include "flight/TiltCalibration.h"
#include "services/property/IPropertyService.h"

#include <memory>

class FlightSystem;
class FlightView;

class PlayerController : public Engine::Component {
public:
    PlayerController();

    // Whether tilt steering by gyroscope is on; on when the process starts. The mission's GameManager
    // owns the setting and its gyroSettings is this same flag (a reference to it), so the controls read
    // the mission's choice without depending on the level layer.
    static inline bool gyroSettings = true;

    Engine::Ref<FlightSystem> flight;   // found at start on the same object
    Engine::Ref<FlightView> View;       // found at start in the scene
    bool Active = true;
    bool SimpleControl = false;         // copied into the flight model every frame
    bool Acceleration = false;          // steer by accelerometer
    float AccelerationSensitivity = 5.0f;   // gain on all steering input
    std::shared_ptr<Engine::GUISkin> skin;  // selected in the GUI pass while ShowHowto is set
    bool ShowHowto = false;
    Engine::Vector2 dir;                // gyroscope or stick direction, for the next frame
    float Sensitivity = 1.0f;           // loaded at start
    Engine::Ref<Engine::Slider> myslider;   // the sensitivity slider; required; its handler is "AdjustSens"
    Engine::Gyroscope* m_Gyro = nullptr;    // the input module's, when the device has one
    TiltCalibration Tilt;               // the stored neutral, loaded at start

    // The sensitivity slider's handler: the new factor, stored at once.
    void AdjustSens(float newSens);
    // The view button's handler: the next camera of the rig.
    void ChangeVieew();
    // The NEXT TARGET button's handler (and the target key's): the seeker's next pick.
    void NextTarget();

protected:
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void ApplyControls();
    bool GyroscopeSteering() const;

    std::shared_ptr<Services::Property::IPropertyService> _propertyService;
    int _tiltRevision = 0;
};
