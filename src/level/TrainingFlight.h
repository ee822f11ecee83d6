#pragma once
// The flight school's instructor: takes the player through the training's steps one at a time and
// moves on only when the player has done what the step asks, as the jet, the weapons and the views
// show it (never after a time): banked both ways, gained height, flown through the waypoint, shot
// down a drone with the gun, locked a drone with the seeker and launched a missile at it, switched
// the view, paused. Each step's line shows on the instructor's panel and its voice clip plays.
//
// The training flies jets of its own making: the gun jet, and the missile jet for a missile step (a
// step of the other weapon swaps the jet in place). Their ammunition is the training's own, and a
// drone shot down pays nothing: the scene has no coin payer. A jet lost is put back in the air at
// the start, and the step it was on begins again. SKIP leaves at any step; Escape pauses and
// resumes, as in a mission. Finishing stores `TrainingDone` (and `TrainingOffered`, the menu's
// offer answered); the analytics get tutorial_begin and tutorial_complete with TutorialName and
// TutorialStep, and a skip `TrainingFlight_Skip_<step>`.

#include "combat/IGameOver.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"
#include "scenes/TrainingData.h"

#include <map>
#include <string>

class FlightView;
class MissionWayPoint;
class WeaponLauncher;
namespace Engine {
class AudioSource;
class Text;
}

class TrainingFlight : public Engine::Component, public IGameOver {
public:
    static constexpr const char* kDoneKey = "TrainingDone";
    static constexpr const char* kOfferedKey = "TrainingOffered";

    Training training;
    Engine::ObjectTemplate GunJet, MissileJet;   // the player's, fitted with the flight HUD
    Engine::ObjectTemplate Drone;                // an enemy jet; its pilot and weapons are switched off
    Engine::Ref<FlightView> View;
    Engine::Ref<MissionWayPoint> Waypoint;       // on the point the waypoint steps move
    Engine::Ref<Engine::GameObject> WaypointIcon;
    Engine::Ref<Engine::Text> InstructorText, StepText, ProgressText, CalibrateLabel;
    Engine::Ref<Engine::GameObject> PlayPanel, PausePanel, DonePanel, CalibrateButton;
    Engine::Ref<Engine::AudioSource> Voice;
    std::map<std::string, Engine::AudioClipRef> voices;   // by voice id; a missing one stays silent
    float RespawnDelay = 2.0f;   // seconds

    TrainingFlight();

    // The step under way (0-based); the steps' count once all are done.
    size_t step() const { return _step; }
    bool finished() const { return _finished; }
    bool tiltSteering() const { return _tilt; }
    Engine::GameObject* jet() const { return _jet.get(); }
    Engine::GameObject* drone() const { return _drone.get(); }

    void btn_Skip();
    void btn_Pause();
    void btn_Resume();
    void btn_View();
    void btn_Calibrate();
    void btn_Finish();
    void GameOver() override;
    void OnApplicationPause(bool paused) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin(size_t index);
    bool Done(const TrainingStep& s);
    void Finish();
    void Say(const TrainingLine& line, bool welcome = false);
    void Speak(const std::string& voice);
    void PutJet(bool missile, const Engine::Vector3& at, const Engine::Quaternion& facing);
    void PutDrone(const TrainingStep& s);
    Engine::Vector3 Ahead(const TrainingStep& s) const;
    WeaponLauncher* Rack() const;
    void Leave(bool skipped);
    bool Paused() const;
    void Pause();
    Engine::Coroutine Respawn();

    size_t _step = 0;
    bool _finished = false;
    bool _tilt = false;
    bool _left = false, _right = false;   // steer: each way reached
    bool _locked = false;                 // missile: the seeker held the drone last frame
    bool _lockSeen = false;
    int _rackLoad = 0;                    // missile: magazine and reserve last frame
    int _viewAtStart = 0;
    float _heightAtStart = 0.0f;
    float _lastBank = 0.0f;   // steer: degrees, last frame
    bool _jetIsMissile = false;
    bool _respawning = false;
    bool _left_scene = false;
    bool _welcomed = false;
    bool _pausedByPlayer = false;   // the pause panel opened by PAUSE or Escape, not by a focus loss
    std::string _nextVoice;   // the first step's line, after the welcome
    Engine::Ref<Engine::GameObject> _jet, _drone;
};
