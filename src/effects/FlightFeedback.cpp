/*
 * Each frame compares hit points and kills with the previous readings to decide on vibrations,
 * then sets the awake state afresh.
 */
#include "effects/FlightFeedback.h"

#include "combat/DamageManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

void FlightFeedback::Update() {
    Engine::GameObject* player = Object::FindWithTag("Player");
    if (player != _player.get()) {
        _player = player;
        // Forgets the old jet's reading, so a new jet with fewer hit points does not count as hit.
        _playerHp = -1;
    }
    if (const DamageManager* damage = player ? player->GetComponent<DamageManager>() : nullptr) {
        if (_playerHp >= 0 && damage->HP < _playerHp) Engine::Application::Vibrate(kHitPulse);
        _playerHp = damage->HP;
    }
    const int killed = kills ? kills() : 0;
    // The first reading only sets the baseline, and several kills in one frame give a single
    // pulse.
    if (_kills >= 0 && killed > _kills) Engine::Application::Vibrate(kKillPulse);
    _kills = killed;

    const bool flying = Engine::Time::timeScale() > 0.0f && !Engine::Application::isPaused() && player &&
                        player->activeInHierarchy() && !(interrupted && interrupted());
    Engine::Application::KeepScreenAwake(flying);
}

void FlightFeedback::OnDisable() { Engine::Application::KeepScreenAwake(false); }
