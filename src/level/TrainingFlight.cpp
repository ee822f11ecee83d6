/*
 * Runs the flight lessons as a list of steps, one at a time. Begin records the starting values of
 * a step and sets out what it needs, Update asks Done each frame whether the player has met it,
 * and then the next Begin or Finish follows. The jet, drone and marker are shared by all steps, so
 * a change of jet must also re-point the camera and the marker. A crash replaces the jet and
 * begins the same step again. Leaving goes through Leave, whichever button was used.
 */
#include "level/TrainingFlight.h"

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "core/PropertyManager.h"
#include "flight/FlightSystem.h"
#include "flight/FlightView.h"
#include "flight/PlayerController.h"
#include "flight/TiltCalibration.h"
#include "hud/MissionWayPoint.h"
#include "monetization/AnalyticsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/property/IPropertyService.h"

#include <fmt/format.h>

#include <cmath>

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

namespace {

bool TrainingShows(const Engine::Ref<GameObject>& object) {
    // An object that is on but sits under a switched-off parent counts as not shown.
    const GameObject* g = object.get();
    return g && Engine::IsActiveInHierarchy(*g);
}

void TrainingShow(const Engine::Ref<GameObject>& object, bool on) {
    if (GameObject* g = object.get()) Engine::SetActive(*g, on);
}

void TrainingWrite(const Engine::Ref<Engine::Text>& field, const std::string& text) {
    if (Engine::Text* t = field.get()) t->text = text;
}

// The bank of a rotation, degrees in (-180, 180]: positive with the left wing down (Euler's z turns
// counter-clockwise seen from behind, in our left-handed frame).
float BankOf(const Quaternion& rotation) {
    // Euler angles come as 0 to 360, so a z of 350 becomes a bank of -10, while 180 stays 180.
    const float z = rotation.eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

} // namespace

TrainingFlight::TrainingFlight() {
    Receive("btn_Skip", &TrainingFlight::btn_Skip);
    Receive("btn_Pause", &TrainingFlight::btn_Pause);
    Receive("btn_Resume", &TrainingFlight::btn_Resume);
    Receive("btn_View", &TrainingFlight::btn_View);
    Receive("btn_Calibrate", &TrainingFlight::btn_Calibrate);
    Receive("btn_Finish", &TrainingFlight::btn_Finish);
}

void TrainingFlight::Start() {
    // Time scale and audio pause are global, so a pause left from elsewhere would otherwise hold
    // here too.
    Engine::Time::SetTimeScale(1.0f);
    Engine::AudioListener::SetPause(false);
    if (PropertyManager* manager = PropertyManager::Instance())
        if (auto store = manager->SharedPropertyService())
            _tilt = store->GetBool(Services::Property::IPropertyService::Key::GyroEnabled, false);
    PlayerController::gyroSettings = _tilt;   // as a mission sets it from the save
    TrainingShow(CalibrateButton, false);
    TrainingShow(PausePanel, false);
    TrainingShow(DonePanel, false);
    TrainingShow(WaypointIcon, false);
    if (MissionWayPoint* marker = Waypoint.get()) Engine::SetActive(marker->gameObject(), false);

    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const AnalyticsManager::ParameterValues table{{AnalyticsManager::Parameters::TutorialName, training.name}};
        analytics->LogEvent(AnalyticsManager::Events::BeaconTutorialBegin, &table);
    }
    // An answer to the menu's offer, whichever way the flight school was opened.
    Engine::PlayerPrefs::SetInt(kOfferedKey, 1);
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log(fmt::format("Training: {} steps, {} steering", training.steps.size(), _tilt ? "tilt" : "stick"));

    const Quaternion facing = Quaternion::Euler(0.0f, training.heading, 0.0f);
    // Choosing the jet by the first step spares Begin an immediate swap.
    const bool missileFirst = !training.steps.empty() && training.steps.front().kind == TrainingStepKind::Missile;
    PutJet(missileFirst, training.start, facing);
    if (!training.steps.empty()) Begin(0);
    else Finish();
}

// Stopped time must not outlast this component if it goes while the pause panel is up.
void TrainingFlight::OnDestroy() { Engine::Time::SetTimeScale(1.0f); }

void TrainingFlight::Update() {
    if (_left_scene) return;
    if (!_nextVoice.empty())
        if (Engine::AudioSource* source = Voice.get(); source && !source->isPlaying()) {
            // A moved-from string has no guaranteed content, so it is cleared explicitly;
            // otherwise the same line might be queued again.
            const std::string next = std::move(_nextVoice);
            _nextVoice.clear();
            Speak(next);
        }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) {
        if (TrainingShows(PausePanel)) btn_Resume();
        else if (!TrainingShows(DonePanel)) btn_Pause();
    }
    if (_finished) {
        // The last step can be completed with the pause panel up, so the closing panel waits until
        // the player resumes.
        if (!Paused() && !TrainingShows(DonePanel)) {
            TrainingShow(PlayPanel, false);
            TrainingShow(DonePanel, true);
        }
        return;
    }
    // The range test also protects the indexing below, as Finish sets _step to the number of
    // steps.
    if (_respawning || !_jet || _step >= training.steps.size()) return;
    const TrainingStep& s = training.steps[_step];
    if (!Done(s)) return;
    Engine::Debug::Log(fmt::format("Training: step {} done ({})", _step + 1, TrainingData::KindName(s.kind)));
    if (_step + 1 < training.steps.size()) Begin(_step + 1);
    else Finish();
}

bool TrainingFlight::Paused() const { return TrainingShows(PausePanel); }

// Also called by Respawn for the step in progress, so all its progress and baselines are taken
// anew from the replacement jet.
void TrainingFlight::Begin(size_t index) {
    _step = index;
    const TrainingStep& s = training.steps[index];
    GameObject* jet = _jet.get();
    if (!jet) return;
    _left = _right = _locked = _lockSeen = false;
    _heightAtStart = jet->transform().position().y;
    _lastBank = BankOf(jet->transform().rotation());
    _viewAtStart = View ? View->indexCamera : 0;
    if (GameObject* old = _drone.get()) Destroy(old);
    _drone = nullptr;

    const bool wantsMissile = s.kind == TrainingStepKind::Missile;
    // Only the two weapon steps demand a particular jet; the others keep the one being flown. The
    // new jet takes over the old one's place and heading.
    if ((wantsMissile || s.kind == TrainingStepKind::Gun) && wantsMissile != _jetIsMissile) {
        const Vector3 at = jet->transform().position();
        const Quaternion facing = jet->transform().rotation();
        PutJet(wantsMissile, at, facing);
    }
    // Comes after any swap, since the drone is placed relative to the jet now flying.
    if (s.kind == TrainingStepKind::Gun || s.kind == TrainingStepKind::Missile) PutDrone(s);
    // Both counts are added, so rounds moving from one to the other do not look like a launch.
    if (WeaponLauncher* rack = Rack()) _rackLoad = rack->Ammo + rack->AmmoMax;

    const bool waypoint = s.kind == TrainingStepKind::Waypoint;
    if (MissionWayPoint* marker = Waypoint.get()) {
        // Fixed once, as the step begins: the marker does not move on with the jet.
        if (waypoint) marker->transform().SetPosition(Ahead(s));
        Engine::SetActive(marker->gameObject(), waypoint);
    }
    TrainingShow(WaypointIcon, waypoint);
    const bool tilt = s.kind == TrainingStepKind::Steer && _tilt;
    TrainingShow(CalibrateButton, tilt);
    TrainingWrite(StepText, fmt::format("STEP {} OF {}", index + 1, training.steps.size()));
    TrainingWrite(ProgressText, "");
    // The welcome is given once; crashing in the first step repeats that step's line alone.
    Say(tilt ? s.tiltLine : s.line, index == 0 && !_welcomed);
    Engine::Debug::Log(fmt::format("Training: step {} of {}, {}", index + 1, training.steps.size(), TrainingData::KindName(s.kind)));
}

// Called every frame, not as a plain query: it updates the step's progress flags and text, and may
// put out a new drone.
bool TrainingFlight::Done(const TrainingStep& s) {
    GameObject* jet = _jet.get();
    if (!jet) return false;
    const Vector3 position = jet->transform().position();
    switch (s.kind) {
    case TrainingStepKind::Steer: {
        // Each way counts while the jet rolls that way: a full roll to the left passes through a
        // right bank on its way round, rolling left all along.
        const float bank = BankOf(jet->transform().rotation());
        float turn = bank - _lastBank;
        // Takes the short way round the 180 degree seam: from 179 to -179 the raw difference is
        // -358, which becomes 2, still a roll to the left.
        turn = turn > 180.0f ? turn - 360.0f : turn < -180.0f ? turn + 360.0f : turn;
        _lastBank = bank;
        // Once earned, a side stays earned. With degrees 45, reaching 50 while rolling left
        // counts, but coming back through 50 towards level does not.
        _left = _left || (bank >= s.degrees && turn > 0.0f);
        _right = _right || (bank <= -s.degrees && turn < 0.0f);
        TrainingWrite(ProgressText, fmt::format("LEFT {}    RIGHT {}", _left ? "DONE" : "-", _right ? "DONE" : "-"));
        return _left && _right;
    }
    case TrainingStepKind::Climb: {
        const float gained = position.y - _heightAtStart;
        // Flying below the starting height shows 0, not a negative climb.
        TrainingWrite(ProgressText, fmt::format("CLIMBED {} OF {} M", std::max(0, static_cast<int>(gained)), static_cast<int>(s.metres)));
        return gained >= s.metres;
    }
    case TrainingStepKind::Waypoint: {
        const MissionWayPoint* marker = Waypoint.get();
        return marker && Vector3::Distance(position, marker->transform().position()) <= s.radius;
    }
    case TrainingStepKind::Gun: return !_drone;   // shot down: the drone is gone
    case TrainingStepKind::Missile: {
        WeaponLauncher* rack = Rack();
        if (!rack) return false;
        // The final test on the drone keeps an empty target and a missing drone from matching as
        // two nulls.
        const bool locked = rack->target && rack->target.get() == _drone.get() && _drone;
        _lockSeen = _lockSeen || locked;
        const int load = rack->Ammo + rack->AmmoMax;
        // A launch is a drop in the load since the last frame with a lock now or in that last
        // frame, because the lock may end as the missile leaves. A load going from 4 to 3 just
        // after the lock went still counts.
        const bool launched = load < _rackLoad && (locked || _locked);
        // Refreshed whether or not the launch counted, so a missile fired without a lock is not
        // credited when a lock comes later.
        _rackLoad = load;
        _locked = locked;
        TrainingWrite(ProgressText, fmt::format("LOCK {}    LAUNCH {}", _lockSeen ? "DONE" : "-", launched ? "DONE" : "-"));
        if (!_drone && !launched) PutDrone(s);   // lost without a locked launch: another
        return launched;
    }
    case TrainingStepKind::View: return View && View->indexCamera != _viewAtStart;
    // Escape counts as well, since Update sends it through btn_Pause.
    case TrainingStepKind::Pause: return Paused() && _pausedByPlayer;
    }
    return false;
}

// The closing panel is not opened here: _finished tells Update to do it once the game is not
// paused.
void TrainingFlight::Finish() {
    _finished = true;
    _step = training.steps.size();
    TrainingShow(WaypointIcon, false);
    TrainingShow(CalibrateButton, false);
    TrainingWrite(StepText, "FLIGHT SCHOOL COMPLETE");
    TrainingWrite(ProgressText, "");
    Say(training.done);
    Engine::PlayerPrefs::SetInt(kDoneKey, 1);
    // Finishing also settles the menu's offer, so both keys are saved together.
    Engine::PlayerPrefs::SetInt(kOfferedKey, 1);
    Engine::PlayerPrefs::Save();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        const AnalyticsManager::ParameterValues table{{AnalyticsManager::Parameters::TutorialName, training.name},
                                                      {AnalyticsManager::Parameters::TutorialStep, std::to_string(training.steps.size())}};
        analytics->LogEvent(AnalyticsManager::Events::BeaconTutorialComplete, &table);
    }
    Engine::Debug::Log("Training: complete");
}

void TrainingFlight::Say(const TrainingLine& line, bool welcome) {
    // A line still waiting from the previous step must not be spoken after the new one.
    _nextVoice.clear();
    if (welcome) {
        // The first step's line comes after the welcome, on the panel and in the voice.
        _welcomed = true;
        TrainingWrite(InstructorText, training.welcome.text + "\n" + line.text);
        Engine::Debug::Log(fmt::format("Instructor ({}): {}", training.welcome.voice, training.welcome.text));
        Speak(training.welcome.voice);
        // Held back until Update finds the voice source silent, which keeps the welcome from being
        // cut off.
        _nextVoice = line.voice;
    } else {
        TrainingWrite(InstructorText, line.text);
        Speak(line.voice);
    }
    Engine::Debug::Log(fmt::format("Instructor ({}): {}", line.voice, line.text));
}

void TrainingFlight::Speak(const std::string& voice) {
    auto clip = voices.find(voice);
    Engine::AudioSource* source = Voice.get();
    if (!source) return;
    // Stopped before the clip is checked, so a line with no recording gives silence instead of the
    // previous line running on under the new text.
    source->Stop();
    if (clip == voices.end() || !clip->second) return;
    source->clip = clip->second;
    source->Play();
}

Vector3 TrainingFlight::Ahead(const TrainingStep& s) const {
    const GameObject* jet = _jet.get();
    if (!jet) return training.start;
    Vector3 forward = jet->transform().forward();
    // The nose's pitch is dropped, so ahead is a level distance and up is measured from the jet's
    // own height: with 1000 and 50, a climbing jet gets a marker 1000 units on and 50 above it.
    forward.y = 0.0f;
    // A jet pointing straight up or down has no level direction left to normalize, so the course's
    // heading is used.
    if (forward.sqrMagnitude() < 1e-4f) forward = Quaternion::Euler(0.0f, training.heading, 0.0f) * Vector3::forward;
    return jet->transform().position() + forward.normalized() * s.ahead + Vector3{0.0f, s.up, 0.0f};
}

// Replaces the jet being flown, if there is one, and hands its speed on. When _jet is empty, as at
// the start and after a crash, the new jet keeps the velocity it comes with.
void TrainingFlight::PutJet(bool missile, const Vector3& at, const Quaternion& facing) {
    Vector3 velocity;
    if (GameObject* old = _jet.get()) {
        if (auto* body = old->GetComponent<Engine::Rigidbody>()) velocity = body->velocity();
        Engine::SetActive(*old, false);   // gone from the scene at once: the new jet takes its place this frame
        Destroy(old);
    }
    GameObject* jet = Object::Instantiate(missile ? MissileJet : GunJet, at, facing);
    for (WeaponLauncher* launcher : jet->GetComponentsInChildren<WeaponLauncher>(true)) {
        launcher->OwnStock = true;
        const int all = launcher->Minigun ? training.gunRounds : training.missiles;
        // The step's allowance is split between the two counts: 6 missiles with 2 loaded leave 4
        // in reserve, while an allowance of 1 cuts the load to 1 and the reserve to 0.
        launcher->AmmoMax = std::max(0, all - launcher->Ammo);
        launcher->Ammo = std::min(launcher->Ammo, all);
    }
    if (auto* body = jet->GetComponent<Engine::Rigidbody>(); body && velocity.sqrMagnitude() > 0.0f) body->SetVelocity(velocity);
    _jet = jet;
    _jetIsMissile = missile;
    // Both still refer to the old jet, which is being destroyed.
    if (FlightView* view = View.get()) view->Target = jet;
    if (MissionWayPoint* marker = Waypoint.get()) marker->Player = jet;
    Engine::Debug::Log(fmt::format("Training: flying the {} jet", missile ? "missile" : "gun"));
}

void TrainingFlight::PutDrone(const TrainingStep& s) {
    const GameObject* jet = _jet.get();
    if (!jet) return;
    // Where the nose points, so the gun is on it as the step begins; it hangs there, facing away.
    const Vector3 forward = jet->transform().forward();
    // Unlike the waypoint, the drone follows the nose's pitch as well, with up added on top.
    const Vector3 at = jet->transform().position() + forward * s.ahead + Vector3{0.0f, s.up, 0.0f};
    Vector3 level{forward.x, 0.0f, forward.z};
    // The drone sits level on the jet's heading; a vertical nose gives no heading, so it gets the
    // identity rotation.
    const Quaternion heading = level.sqrMagnitude() > 1e-4f ? Quaternion::LookRotation(level) : Quaternion::identity;
    GameObject* drone = Object::Instantiate(Drone, at, heading);
    drone->SetName("TrainingDrone");
    // No pilot, no engine and no weapons.
    if (auto* ai = drone->GetComponent<AIController>()) ai->SetEnabled(false);
    if (auto* weapons = drone->GetComponent<WeaponController>()) weapons->SetEnabled(false);
    for (WeaponLauncher* launcher : drone->GetComponentsInChildren<WeaponLauncher>(true)) launcher->SetEnabled(false);
    if (auto* flight = drone->GetComponent<FlightSystem>()) flight->SetEnabled(false);
    if (auto* damage = drone->GetComponent<DamageManager>()) damage->HP = s.hitPoints;
    // Kinematic, so gravity and impacts do not move it from its place.
    if (auto* body = drone->GetComponent<Engine::Rigidbody>()) body->SetIsKinematic(true);
    _drone = drone;
    Engine::Debug::Log(fmt::format("Training: a drone {} m ahead", static_cast<int>(s.ahead)));
}

// Looks on the jet now flying, switched-off launchers included, and returns the first one with a
// seeker, or null. It searches on every call, so no pointer to a replaced jet's rack is kept.
WeaponLauncher* TrainingFlight::Rack() const {
    GameObject* jet = _jet.get();
    if (!jet) return nullptr;
    for (WeaponLauncher* launcher : jet->GetComponentsInChildren<WeaponLauncher>(true))
        if (launcher->Seeker) return launcher;
    return nullptr;
}

void TrainingFlight::GameOver() {
    // Further reports of the same crash are ignored until the new jet is up, and a crash after the
    // last step calls for no new one.
    if (_respawning || _finished) return;
    _respawning = true;
    StartCoroutine(Respawn(), "Respawn");
}

Engine::Coroutine TrainingFlight::Respawn() {
    co_await Engine::WaitForSeconds(RespawnDelay);
    // Cleared before PutJet, which would otherwise pass the wreck's velocity to the new jet.
    _jet = nullptr;   // the wreck is not flown
    const bool missile = _step < training.steps.size() && training.steps[_step].kind == TrainingStepKind::Missile;
    PutJet(missile, training.start, Quaternion::Euler(0.0f, training.heading, 0.0f));
    // Until this is cleared Update judges no step, so nothing is measured against the wreck.
    _respawning = false;
    Engine::Debug::Log("Training: a new jet at the start");
    if (_step < training.steps.size()) Begin(_step);
}

void TrainingFlight::btn_Pause() {
    Pause();
    // Read back, not simply set: Pause refuses while the closing panel is up.
    _pausedByPlayer = Paused();
}

// Losing focus pauses as in a mission, but it is not the pause the last step asks the player for.
void TrainingFlight::OnApplicationPause(bool paused) {
    if (paused && !Paused()) Pause();
}

void TrainingFlight::Pause() {
    if (TrainingShows(DonePanel)) return;
    Engine::Time::SetTimeScale(0.0f);
    Engine::AudioListener::SetPause(true);
    TrainingShow(PlayPanel, false);
    TrainingShow(PausePanel, true);
}

void TrainingFlight::btn_Resume() {
    _pausedByPlayer = false;
    Engine::Time::SetTimeScale(1.0f);
    Engine::AudioListener::SetPause(false);
    TrainingShow(PausePanel, false);
    // After the last step the flying controls stay hidden, and Update opens the closing panel
    // instead.
    TrainingShow(PlayPanel, !_finished);
}

void TrainingFlight::btn_View() {
    if (FlightView* view = View.get()) view->SwitchCameras();
}

void TrainingFlight::btn_Calibrate() {
    const bool stored = TiltCalibration::StoreNeutral(TiltCalibration::HeldGravity());
    TrainingWrite(CalibrateLabel, stored ? "LEVEL SET" : "NO READING");
}

void TrainingFlight::btn_Skip() { Leave(true); }

void TrainingFlight::btn_Finish() { Leave(false); }

void TrainingFlight::Leave(bool skipped) {
    // Loading the scene may take a while, so a second press in the meantime must not report or
    // load again.
    if (_left_scene) return;
    _left_scene = true;
    // Leaving by the skip button after the last step is not reported as a skip.
    if (skipped && !_finished) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance())
            analytics->LogEvent(fmt::format("TrainingFlight_Skip_{}", _step + 1));
        Engine::Debug::Log(fmt::format("Training: skipped at step {}", _step + 1));
    }
    // The player may leave from the pause panel, where time and sound are stopped; the menu must
    // not inherit that.
    Engine::Time::SetTimeScale(1.0f);
    Engine::AudioListener::SetPause(false);
    Engine::SceneManager::LoadScene("MainMenu");
}
