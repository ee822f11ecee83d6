#include "level/EnemyWave.h"

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "combat/Difficulty.h"
#include "combat/FlareDispenser.h"
#include "platform/math/Random.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

#include <algorithm>

void EnemyWave::Start() { _next = Engine::Time::time() + delay; }

int EnemyWave::up() const {
    return static_cast<int>(std::count_if(_jets.begin(), _jets.end(), [](const auto& jet) { return static_cast<bool>(jet); }));
}

void EnemyWave::Update() {
    if (_sent >= count || Engine::Time::time() < _next || up() >= alive) return;
    _next = Engine::Time::time() + interval;
    Send();
}

void EnemyWave::Send() {
    if (!Jet.valid()) {
        Engine::Debug::LogWarning(fmt::format("EnemyWave '{}': no jet to send", name()));
        _sent = count;
        return;
    }
    const float angle = Engine::Random::Range(0.0f, 360.0f) * 0.017453292f;
    const float distance = Engine::Random::Range(0.0f, radius);
    const Engine::Vector3 at = transform().position() + Engine::Vector3{distance * std::cos(angle), 0.0f, distance * std::sin(angle)};
    Engine::GameObject* jet = Object::Instantiate(Jet, at, transform().rotation());
    Engine::SetTag(*jet, "Enemy");
    if (hitPoints > 0)
        if (auto* damage = Engine::ComponentOf<DamageManager>(*jet)) damage->HP = hitPoints;
    if (auto* dispenser = Engine::ComponentOf<FlareDispenser>(*jet)) dispenser->Flares = flares;
    Difficulty::ApplyToEnemy(*jet, Difficulty::Current());
    if (auto* ai = Engine::ComponentOf<AIController>(*jet)) ai->TargetTag = hunt;
    std::erase_if(_jets, [](const auto& j) { return !j; });
    _jets.emplace_back(jet);
    ++_sent;
    const auto* damage = Engine::ComponentOf<DamageManager>(*jet);
    Engine::Debug::Log(fmt::format("Wave '{}' sends {} ({} of {}, {} HP)", name(), Engine::NameOf(*jet), _sent, count,
                                   damage ? damage->HP : 0));
}
