#pragma once
// The aircraft as object templates: enemy jets flown by the AI and the player's jet, each a missile
// jet or a gun jet. Every jet carries its body and collider, flight model, weapons, hit points,
// crash damage, death reaction and minimap marker, and a model of coloured primitive meshes: red
// or blue airframes with white missiles under the wings for the missile jets, olive or silver ones
// with a long twin-barrelled gun under the nose for the gun jets.

#include "combat/TagList.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Image;
class Slider;
class Text;
}

class JetTemplates {
public:
    enum class Kind { Missile, Gun };

    // The player's widgets the jet's components are bound to.
    struct Cockpit {
        Engine::Ref<Engine::Text> gunAmmo;       // the gun jet's
        Engine::Ref<Engine::Text> missileAmmo;   // the missile jet's
        Engine::Ref<Engine::Image> healthbar;
        Engine::Ref<Engine::Slider> sensitivity;   // required by the player's controls
        Engine::Ref<Engine::Text> flares;         // "FLARES n"; optional
    };

    // Hit points of a fresh jet.
    static constexpr int kEnemyHP = 60;
    static constexpr int kPlayerHP = 200;
    // Flares a player's jet starts a mission with; an enemy's come from its wave.
    static constexpr int kPlayerFlares = 6;

    // Tagged "Enemy", hunting "Player".
    static Engine::ObjectTemplate EnemyJet(Kind kind);
    // Tagged "Player", hunting "Enemy"; the missile jet carries its missile rack, the gun jet its
    // gun, and nothing else (the player's controls select no other weapon).
    static Engine::ObjectTemplate PlayerJet(Kind kind, const Cockpit& cockpit);
};
