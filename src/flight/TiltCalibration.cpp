/*
 * Keeps the player's neutral in PlayerPrefs and turns gravity readings by it. StoreNeutral and the
 * constructor both pass their vector through Usable, so a neutral that is present is a finite unit
 * vector. Objects are snapshots: storing or clearing changes the save and the counter, and a
 * holder has to call Stored() again to see it.
 */
#include "flight/TiltCalibration.h"

#include "platform/input/Input.h"
#include "platform/input/SystemInfo.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <cmath>

using Engine::PlayerPrefs;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
constexpr const char* kAxisKeys[3] = {"TiltNeutral.X", "TiltNeutral.Y", "TiltNeutral.Z"};
constexpr const char* kAutoCentreKey = "TiltAutoCentre";
// A reading shorter than this (g) says nothing about which way is down.
constexpr float kShortestReading = 0.2f;
// Starts at zero in each run and is not saved; it is only good for noticing a change.
int revision = 0;
}

int TiltCalibration::Revision() { return revision; }

// The gyroscope reads nothing until it is switched on (the mission's controls do): the menu's
// calibration reads the accelerometer, which sees the same gravity.
Vector3 TiltCalibration::HeldGravity() {
    const Engine::Gyroscope& gyro = Engine::Input::gyro();
    if (Engine::SystemInfo::supportsGyroscope() && gyro.enabled()) return gyro.gravity();
    return Engine::Input::acceleration();
}

// Of unit length: z is -sqrt(1 - 0.09), about -0.954.
Vector3 TiltCalibration::AccelerometerReference() {
    return {0.0f, -0.3f, -std::sqrt(1.0f - 0.3f * 0.3f)};
}

std::optional<Vector3> TiltCalibration::Usable(std::optional<Vector3> v) {
    // Finiteness is tested first because a NaN length compares false with the limit and would pass
    // the next test.
    if (!v || !std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return std::nullopt;
    // (0, 0, -0.1) is refused, while (0, -0.5, 0) passes and becomes (0, -1, 0).
    if (v->magnitude() < kShortestReading) return std::nullopt;
    return v->normalized();
}

Vector3 TiltCalibration::Apply(const Vector3& gravity, const Vector3& reference) const {
    if (!_neutral) return gravity;
    // A rotation keeps the reading's length. With neutral (0, -1, 0) and the gyroscope's
    // reference, a reading of (0, -1, 0) turns into (0, 0, -1), so x and y are zero and the jet
    // flies straight.
    return Quaternion::FromToRotation(*_neutral, reference.normalized()) * gravity;
}

TiltCalibration TiltCalibration::Stored() {
    // The X key stands for all three, which holds as long as they are written and deleted
    // together.
    if (!PlayerPrefs::HasKey(kAxisKeys[0])) return {};
    const Vector3 stored(PlayerPrefs::GetFloat(kAxisKeys[0]), PlayerPrefs::GetFloat(kAxisKeys[1]),
                         PlayerPrefs::GetFloat(kAxisKeys[2]));
    TiltCalibration calibration(stored);
    if (!calibration._neutral)
        Engine::Debug::LogWarning(fmt::format("Tilt: the stored neutral ({}, {}, {}) is no direction; tilt reads uncalibrated",
                                              stored.x, stored.y, stored.z));
    return calibration;
}

bool TiltCalibration::StoreNeutral(const Vector3& gravity) {
    const auto neutral = Usable(gravity);
    if (!neutral) {
        Engine::Debug::LogWarning("Tilt: the device reads no gravity; the neutral is kept as it was");
        return false;
    }
    PlayerPrefs::SetFloat(kAxisKeys[0], neutral->x);
    PlayerPrefs::SetFloat(kAxisKeys[1], neutral->y);
    PlayerPrefs::SetFloat(kAxisKeys[2], neutral->z);
    PlayerPrefs::Save();
    ++revision;
    Engine::Debug::Log(fmt::format("Tilt: neutral set to ({:.2f}, {:.2f}, {:.2f})", neutral->x, neutral->y, neutral->z));
    return true;
}

void TiltCalibration::Clear() {
    for (const char* key : kAxisKeys) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
    // Clearing counts as a change too, so a running controller drops its old neutral.
    ++revision;
}

bool TiltCalibration::AutoCentre() { return PlayerPrefs::GetInt(kAutoCentreKey, 0) != 0; }

void TiltCalibration::SetAutoCentre(bool on) {
    PlayerPrefs::SetInt(kAutoCentreKey, on ? 1 : 0);
    PlayerPrefs::Save();
}
