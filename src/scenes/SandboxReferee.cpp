/*
 * Keeps the practice flight going in a loop: GameOver counts a loss and starts Respawn, which
 * waits and then calls SpawnPlayer. That restores the stock recorded in Start, makes the jet, and
 * ties hit counting, the view and the sensitivity slider to it. Update logs the running tally at
 * intervals.
 */
#include "scenes/SandboxReferee.h"

#include "combat/AIController.h"
#include "core/Preferences.h"
#include "flight/PlayerController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "flight/FlightView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"
#include "scenes/HitReporter.h"

// The profile is loaded by now (its services start before the range), and the jet's launchers,
// made after the referee, have not yet drawn on it.
void SandboxReferee::Start() {
    _nextReport = Engine::Time::time() + ReportInterval;
    if (Preferences* profile = Preferences::Instance()) {
        _entryBullets = profile->Bullets();
        _entryMissiles = profile->Missiles();
        _stockTaken = true;
    }
}

void SandboxReferee::OnDestroy() { TopUpStock(); }

void SandboxReferee::TopUpStock() {
    Preferences* profile = Preferences::Instance();
    if (!_stockTaken || !profile) return;
    // Stocks are only raised: having started with 100, 40 left goes back to 100, while 130 stays
    // 130.
    if (profile->Bullets() < _entryBullets) profile->SetBullets(_entryBullets);
    if (profile->Missiles() < _entryMissiles) profile->SetMissiles(_entryMissiles);
}

void SandboxReferee::Update() {
    if (Engine::Time::time() < _nextReport) return;
    // Adding to the planned time rather than the current one stops drift: a report made at 10.02 s
    // is still followed by one due at 20 s.
    _nextReport += ReportInterval;
    Report();
}

Engine::GameObject* SandboxReferee::SpawnPlayer() {
    if (!PlayerJet.valid()) {
        Engine::Debug::LogError("SandboxReferee: no player jet to spawn");
        return nullptr;
    }
    // Done before the jet is made, so its launchers find the restored stock.
    TopUpStock();
    Engine::GameObject* at = SpawnPoint.get();
    const Engine::Vector3 position = at ? at->transform().position() : Engine::Vector3::zero;
    Engine::GameObject* jet = Object::Instantiate(PlayerJet, position, Engine::Quaternion::identity);
    // The callback holds a Ref instead of a bare pointer, so a hit after the referee is gone is
    // ignored.
    jet->AddComponent<HitReporter>()->onHit = [self = Engine::Ref<SandboxReferee>(this)] {
        if (SandboxReferee* referee = self.get()) ++referee->hitsTaken;
    };
    if (FlightView* view = View.get()) view->Target = jet;
    if (auto* controls = jet->GetComponent<PlayerController>())
        if (Engine::Slider* slider = controls->myslider.get()) {
            // The previous jet's binding goes first, or each respawn would leave one more handler
            // on the slider.
            slider->onValueChanged.RemoveListener(_sliderHandler);
            _sliderHandler = slider->onValueChanged.AddHandler(controls, "AdjustSens");
        }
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

void SandboxReferee::Healthh(float percent) {
    health = percent;
    // 100 % gives 0, 150 % gives 0.5 and 200 % fills the bar.
    if (Engine::Image* overflow = HealthOverflow.get()) overflow->SetFillAmount((percent - 100.0f) / 100.0f);
    if (Engine::Text* text = HealthText.get()) text->text = fmt::format("{:.0f}%", percent);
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
