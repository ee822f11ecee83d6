/*
 * Each frame walks the objects tagged "Base" and asks, for the ones still alive, whether a jet is
 * attacking them. The answer drives two outputs that share one flash phase: the marker over each
 * attacked base and the single line of text. The unflashed sentence is kept in _warning, so
 * readers of warning() see it steadily while the text blinks.
 */
#include "level/OwnTargetAlarm.h"

#include "combat/AIController.h"
#include "hud/TargetIndicator.h"
#include "level/GameManager.h"
#include "level/Target.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>

bool OwnTargetAlarm::UnderAttack(const Engine::GameObject& base) const {
    const Engine::Vector3 at = Engine::TransformOf(base).position();
    for (Engine::GameObject* enemy : Object::FindGameObjectsWithTag("Enemy")) {
        const auto* pilot = Engine::ComponentOf<AIController>(*enemy);
        // Being near is not enough: the jet's pilot must have chosen this very object as its
        // target.
        if (!pilot || pilot->Target.get() != &base) continue;
        if (Engine::Vector3::Distance(Engine::TransformOf(*enemy).position(), at) <= range) return true;
    }
    return false;
}

void OwnTargetAlarm::Update() {
    const GameManager* flow = GameManager::Instance();
    const bool ended = flow && flow->ended();
    // With flashPeriod 0.4 the cycle lasts 0.8 s: at time 1.0 the remainder is 0.2, lit; at 1.3 it
    // is 0.5, dark.
    const bool lit = std::fmod(Engine::Time::time(), 2.0f * flashPeriod) < flashPeriod;
    std::string warning;
    for (Engine::GameObject* base : Object::FindGameObjectsWithTag("Base")) {
        const auto* target = Engine::ComponentOf<Target>(*base);
        if (!target || target->Death) continue;
        const bool attacked = !ended && UnderAttack(*base);
        // The first attacked base found supplies the text; later ones still flash their markers.
        if (attacked && warning.empty()) warning = GameManager::UnderAttackText(target->Name, target->Several);
        // The own target's marker shows only while it is under attack, flashing.
        if (const auto* marker = Engine::ComponentOf<TargetIndicator>(*base))
            if (Engine::Image* icon = marker->m_iconImage.get()) icon->color = {0.4f, 0.75f, 1.0f, attacked && lit ? 1.0f : 0.0f};
    }
    // Logged when the sentence changes, not on every flash.
    if (warning != _warning && !warning.empty()) Engine::Debug::Log("Alarm: " + warning);
    _warning = warning;
    if (Engine::Text* text = line.get()) text->text = lit ? _warning : "";
}
