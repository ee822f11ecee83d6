#pragma once
// The free-flight range's stand-in for a mission's counters and game flow: it keeps the tally
// (kills, hits taken, losses), writes a status line every ReportInterval seconds (enemies up and
// on the player's tail, rounds in the air, the player's health), and when the player's jet is shot
// down puts a new one in the air RespawnDelay seconds later, so the range never ends.
//
// The range is for practice: it flies on the player's profile, but tops the profile's bullets and
// missiles back up to what they were when the range started, whenever it puts a new jet in the air
// and when the scene ends. Ammunition earned meanwhile (a rewarded advert) is kept.
//
// Standing in for the mission's HUD counters, it shows the player's health beside the health bar
// and the part above 100 % as a second bar over it.

#include "combat/ICoinPayer.h"
#include "combat/IEnemyCounter.h"
#include "combat/IGameOver.h"
#include "combat/IHudCounters.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

class FlightView;
namespace Engine {
class Image;
class Text;
}

class SandboxReferee : public Engine::Component, public IHudCounters, public ICoinPayer, public IEnemyCounter, public IGameOver {
public:
    Engine::ObjectTemplate PlayerJet;
    // Where a new jet appears, nose along +Z.
    Engine::Ref<Engine::GameObject> SpawnPoint;
    Engine::Ref<FlightView> View;
    Engine::Ref<Engine::Image> HealthOverflow;   // filled by the health above 100 %, 0 to 1
    Engine::Ref<Engine::Text> HealthText;
    float RespawnDelay = 3.0f;     // seconds
    float ReportInterval = 10.0f;  // seconds

    int kills = 0;
    int hitsTaken = 0;
    int losses = 0;
    float health = 100.0f;   // percent, as last reported

    // Puts a player's jet in the air at the spawn point and points the camera rig at it; the
    // sensitivity slider of its controls now steers it.
    Engine::GameObject* SpawnPlayer();
    // Raises the profile's stocks back to where they were when the range started.
    void TopUpStock();
    // One status line now.
    void Report();

    void BulletsCount() override {}
    void MissilesCount() override {}
    void killingEnemies() override;
    void Healthh(float percent) override;
    void NewRandomObject() override {}
    void EnemyDestroyed() override {}
    void GameOver() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Coroutine Respawn();
    float _nextReport = 0.0f;
    bool _stockTaken = false;
    int _entryBullets = 0;
    int _entryMissiles = 0;
    int _sliderHandler = 0;   // the slider's binding to the current jet's controls
};
