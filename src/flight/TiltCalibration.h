#pragma once
// The way the player holds the device when flying straight. Steering reads the sensors' gravity as
// if the device were held the neutral way the controls were tuned for: the reading is turned by the
// rotation that takes the player's chosen neutral onto that reference. With nothing chosen the
// rotation is the identity and steering reads the sensors as they are.
//
// Kept in the save as `TiltNeutral.X`, `.Y`, `.Z` (g, device coordinates) and `TiltAutoCentre`
// (1: every mission takes the way the device is held at its start as neutral).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <optional>

class TiltCalibration {
public:
    // The gyroscope path is tuned for a device lying face up; the accelerometer path for one whose
    // top is tipped so that 0.3 g of gravity runs along -Y.
    static Engine::Vector3 GyroReference() { return {0.0f, 0.0f, -1.0f}; }
    static Engine::Vector3 AccelerometerReference();

    TiltCalibration() = default;
    explicit TiltCalibration(std::optional<Engine::Vector3> neutral) : _neutral(Usable(neutral)) {}

    // `gravity` turned so that the neutral reads as `reference`; unchanged without a neutral.
    Engine::Vector3 Apply(const Engine::Vector3& gravity, const Engine::Vector3& reference) const;
    const std::optional<Engine::Vector3>& neutral() const { return _neutral; }

    // The stored neutral; none when unset, or when a stored one is not a direction (with a log line).
    static TiltCalibration Stored();
    // Stores `gravity` as the neutral (and saves); false when it is no direction (the device in free
    // fall, a sensor reading nothing).
    static bool StoreNeutral(const Engine::Vector3& gravity);
    static void Clear();
    // Counts the neutrals stored in this run, so a controller sees a calibration made meanwhile.
    static int Revision();
    // Gravity as steering's sensor reads it now: the gyroscope's where the device has one switched
    // on, else the accelerometer's.
    static Engine::Vector3 HeldGravity();
    static bool AutoCentre();
    static void SetAutoCentre(bool on);

private:
    static std::optional<Engine::Vector3> Usable(std::optional<Engine::Vector3> v);
    std::optional<Engine::Vector3> _neutral;
};
