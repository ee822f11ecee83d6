#include "scenes/SandboxReferee.h"

#include "combat/AIController.h"
#include "flight/FlightView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"
#include "scenes/HitReporter.h"

void SandboxReferee::Start() { _nextReport = Engine::Time::time() + ReportInterval; }

void SandboxReferee::Update() {
    if (Engine::Time::time() < _nextReport) return;
    _nextReport += ReportInterval;
    Report();
}

Engine::GameObject* SandboxReferee::SpawnPlayer() {
    if (!PlayerJet.valid()) {
        Engine::Debug::LogError("SandboxReferee: no player jet to spawn");
        return nullptr;
    }
    Engine::GameObject* at = SpawnPoint.get();
    const Engine::Vector3 position = at ? at->transform().position() : Engine::Vector3::zero;
    Engine::GameObject* jet = Object::Instantiate(PlayerJet, position, Engine::Quaternion::identity);
    jet->AddComponent<HitReporter>()->onHit = [self = Engine::Ref<SandboxReferee>(this)] {
        if (SandboxReferee* referee = self.get()) ++referee->hitsTaken;
    };
    if (FlightView* view = View.get()) view->Target = jet;
    return jet;
}

void SandboxReferee::Report() {
    Engine::GameObject* player = Object::FindWithTag("Player");
    int enemies = 0, onTail = 0;
    for (AIController* ai : Object::FindObjectsOfType<AIController>()) {
        ++enemies;
        if (player && ai->Target.get() == player) ++onTail;
    }
    const size_t rounds = Object::FindGameObjectsWithTag("Bullet").size();
    Engine::Debug::Log(fmt::format("Sandbox: {} enemy jets up, {} attacking the player, {} rounds in the air, "
                                   "player health {:.0f}%, {} hits taken, {} kills, {} losses",
                                   enemies, onTail, rounds, player ? health : 0.0f, hitsTaken, kills, losses));
}

void SandboxReferee::killingEnemies() {
    ++kills;
    Engine::Debug::Log(fmt::format("Sandbox: enemy jet down ({} so far)", kills));
}

void SandboxReferee::GameOver() {
    ++losses;
    Engine::Debug::Log(fmt::format("Sandbox: the player's jet is down; a new one in {:.0f} s", RespawnDelay));
    StartCoroutine(Respawn(), "Respawn");
}

Engine::Coroutine SandboxReferee::Respawn() {
    co_await Engine::WaitForSeconds(RespawnDelay);
    SpawnPlayer();
}
