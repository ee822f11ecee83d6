/*
 * Turns the mission data into game objects, one switched-off level per mission. Under each level's
 * root go its waves, targets, battle centre and goal; the returned Level points to the parts a
 * caller needs, including a spawn point kept outside the root. Targets get their shape from
 * PieceLookOf, which Model turns into child objects. Tags join waves and targets: BuildTarget tags
 * the player's own targets "Base", and a wave that hunts the base is given that tag to look for.
 */
#include "scenes/MissionContent.h"

#include "combat/BattleCenter.h"
#include "level/EnemyWave.h"
#include "level/LevelGoal.h"
#include "level/Target.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "platform/sdk/MinimapMarker.h"
#include "scenes/CombatAssets.h"
#include "scenes/CombatTemplates.h"
#include "scenes/JetTemplates.h"

#include <fmt/format.h>

#include <algorithm>

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace {

// A part of a target's model: a box, a cylinder or a cone, in its own colour.
struct Piece {
    enum Shape { Box, Cylinder, Cone } shape;
    Vector3 size;   // box: size; cylinder and cone: radius, height, -
    Vector3 at;
    Color color;
};

// Model adds no colliders to the parts, so this one box stands for all the pieces at once. The two
// fuel tanks, of radius 6 at x = -7 and 7, reach from -13 to 13, which is 26 units, and their box
// is 27 wide.
struct PieceLook {
    std::vector<Piece> pieces;
    Vector3 hitBox;   // the collider, centred this high above the ground
};

const Color kOlive{0.35f, 0.38f, 0.22f, 1}, kDark{0.18f, 0.18f, 0.2f, 1}, kConcrete{0.55f, 0.55f, 0.52f, 1};
const Color kRed{0.7f, 0.15f, 0.12f, 1}, kWhite{0.9f, 0.9f, 0.88f, 1}, kNavy{0.25f, 0.3f, 0.38f, 1}, kOurs{0.25f, 0.4f, 0.75f, 1};

// Targets are sized to be seen from the air: a tank is 14 units long, a hangar 60.
PieceLook PieceLookOf(const std::string& kind, bool ours) {
    // Kinds are tried by name in turn, and one that matches nothing gets the fuel depot's look at
    // the end, so a new kind needs its own branch before that. Bunkers and ships take no notice of
    // `ours` and look the same on both sides.
    const Color body = ours ? kOurs : kOlive;
    if (kind == "tank")
        return {{{Piece::Box, {8, 3, 14}, {0, 1.5f, 0}, body}, {Piece::Box, {5, 2, 6}, {0, 4, -1}, body},
                 {Piece::Cylinder, {0.5f, 9, 0}, {0, 4, 5}, kDark}},
                {9, 6, 15}};
    if (kind == "truck")
        return {{{Piece::Box, {5, 4, 5}, {0, 2, 5}, body}, {Piece::Box, {5, 5, 10}, {0, 2.5f, -3}, ours ? kWhite : kDark}}, {6, 6, 18}};
    if (kind == "sam")
        return {{{Piece::Box, {10, 3, 10}, {0, 1.5f, 0}, body},
                 {Piece::Cone, {1.2f, 10, 0}, {-2, 8, 0}, kWhite},
                 {Piece::Cone, {1.2f, 10, 0}, {2, 8, 0}, kWhite}},
                {11, 14, 11}};
    if (kind == "radar")
        return {{{Piece::Cylinder, {1.5f, 16, 0}, {0, 8, 0}, kConcrete}, {Piece::Box, {14, 6, 1.5f}, {0, 18, 0}, kRed},
                 {Piece::Box, {8, 4, 8}, {0, 2, 0}, body}},
                {14, 22, 10}};
    if (kind == "bunker")
        return {{{Piece::Box, {20, 6, 14}, {0, 3, 0}, kConcrete}, {Piece::Box, {12, 2, 2}, {0, 4, 7.2f}, kDark}}, {21, 8, 15}};
    if (kind == "ship")
        return {{{Piece::Box, {12, 6, 60}, {0, 3, 0}, kNavy}, {Piece::Box, {8, 8, 14}, {0, 10, -8}, kConcrete},
                 {Piece::Cylinder, {1.5f, 8, 0}, {0, 16, -6}, kDark}},
                {13, 18, 61}};
    // The building is 40 deep, so its front wall is at z = 20. The door's middle at 20.2 keeps its
    // face just outside the wall instead of hidden in it.
    if (kind == "hangar")
        return {{{Piece::Box, {60, 18, 40}, {0, 9, 0}, ours ? kOurs : kConcrete}, {Piece::Box, {40, 14, 1}, {0, 7, 20.2f}, kDark}},
                {61, 20, 41}};
    // fuel
    return {{{Piece::Cylinder, {6, 10, 0}, {-7, 5, 0}, ours ? kWhite : kRed}, {Piece::Cylinder, {6, 10, 0}, {7, 5, 0}, ours ? kWhite : kRed}},
            {27, 12, 14}};
}

void Model(GameObject& target, const PieceLook& look) {
    for (const Piece& p : look.pieces) {
        GameObject* part = target.world().CreateGameObject("Part", &target.transform());
        part->transform().SetLocalPosition(p.at);
        std::shared_ptr<Engine::Mesh> mesh;
        // Each shape needs a case here: without one `mesh` stays null and the renderer gets
        // nothing to draw.
        switch (p.shape) {
            case Piece::Box: mesh = CombatAssets::Box(p.size, p.color); break;
            case Piece::Cylinder: mesh = CombatAssets::Cylinder(p.size.x, p.size.y, p.color); break;
            case Piece::Cone: mesh = CombatAssets::Cone(p.size.x, p.size.y, p.color); break;
        }
        part->AddComponent<Engine::MeshRenderer>(std::move(mesh));
    }
}

void BuildWave(Engine::World& world, const MissionWave& data, int index, GameObject& parent, const Vector3& towards) {
    GameObject* g = world.CreateGameObject(fmt::format("Wave{}", index + 1), &parent.transform());
    g->transform().SetPosition(data.at);
    Vector3 heading = towards - data.at;
    // Flattened so that a wave higher or lower than the start still faces it level. From {0, 200,
    // 1000} towards {0, 150, 0} the heading becomes {0, 0, -1000}.
    heading.y = 0.0f;
    // A wave within one unit of the start, height aside, has no usable direction and keeps the
    // identity rotation.
    g->transform().SetRotation(heading.sqrMagnitude() > 1.0f ? Engine::Quaternion::LookRotation(heading) : Engine::Quaternion::identity);
    auto* wave = g->AddComponent<EnemyWave>();
    wave->Jet = JetTemplates::EnemyJet(data.jet == "EnemyMissileJet" ? JetTemplates::Kind::Missile : JetTemplates::Kind::Gun);
    wave->count = data.count;
    wave->alive = data.alive;
    wave->delay = data.delay;
    wave->interval = data.interval;
    wave->radius = data.radius;
    wave->hitPoints = data.hitPoints;
    wave->flares = data.flares;
    wave->hunt = MakeTagList({data.huntsBase ? "Base" : "Player"});
}

// The enemy keeps its fights around the centre of its waves, or over the player's own targets when
// a wave hunts them, and no lower than the lowest wave, so the jets turn well clear of the ground.
void BuildBattleCentre(Engine::World& world, const Mission& m, GameObject& parent) {
    // Protects front() and the division by the number of waves below.
    if (m.waves.empty()) return;
    Vector3 sum = Vector3::zero;
    float floor = m.waves.front().at.y;
    bool huntsBase = false;
    for (const auto& w : m.waves) {
        sum = sum + w.at;
        floor = std::min(floor, w.at.y);
        huntsBase = huntsBase || w.huntsBase;
    }
    Vector3 centre = sum / static_cast<float>(m.waves.size());
    if (huntsBase) {
        Vector3 base = Vector3::zero;
        // The average is added up in shares: with two targets each gives half its position. With
        // none the loop adds nothing, so there is no division by zero.
        for (const auto& t : m.targets)
            if (t.isPlayer) base = base + t.position / static_cast<float>(m.playerTargets());
        centre = base;
    }
    // Set after either choice, replacing the averaged height. Waves at heights 180 and 240 give
    // 180.
    centre.y = floor;
    GameObject* g = world.CreateGameObject("BattleCentre", &parent.transform());
    g->transform().SetPosition(centre);
    g->AddComponent<BattleCenter>()->FixedFloor = true;
}

} // namespace

GameObject* MissionContent::BuildTarget(Engine::World& world, const MissionTarget& data, Engine::Transform* parent) {
    GameObject* g = world.CreateGameObject(data.kind, parent);
    g->SetTag(data.isPlayer ? "Base" : "Targets");
    g->transform().SetPosition(data.position);
    g->transform().SetEulerAngles({0.0f, data.heading, 0.0f});
    const PieceLook look = PieceLookOf(data.kind, data.isPlayer);
    Model(*g, look);
    auto* box = g->AddComponent<Engine::BoxCollider>();
    box->SetSize(look.hitBox);
    // Raised by half its height so that the box stands on the ground: a tank's, 6 high, is centred
    // at 3 and spans 0 to 6.
    box->SetCenter({0.0f, look.hitBox.y / 2.0f, 0.0f});
    auto* blast = g->AddComponent<Engine::AudioSource>();
    blast->clip = CombatAssets::Blast();
    // The source is handed to the target below for its explosion, so it must not sound by itself
    // when the object comes to life.
    blast->playOnAwake = false;
    blast->spatialBlend = 1.0f;
    auto* target = g->AddComponent<Target>();
    target->health = data.health;
    target->IsPlayer = data.isPlayer;
    target->Name = data.name;
    target->Explosion = CombatTemplates::ExplosionEffect();
    target->BlastSound = blast;
    auto* marker = g->AddComponent<Engine::MinimapMarker>();
    marker->icon = "square";
    marker->color = data.isPlayer ? Color{0.3f, 0.6f, 1.0f, 1} : Color{1.0f, 0.6f, 0.1f, 1};
    return g;
}

std::vector<MissionContent::Level> MissionContent::Build(Engine::World& world, const std::vector<Mission>& missions,
                                                         const Counters& counters) {
    std::vector<Level> levels;
    GameObject* all = world.CreateGameObject("Levels");
    GameObject* starts = world.CreateGameObject("PlayerSpawns");
    for (const Mission& m : missions) {
        Level level;
        level.root = world.CreateGameObject(fmt::format("Level{}", m.level), &all->transform());
        // Switched off before anything is put in it, so the waves, targets and goal are added to a
        // level that is already inactive.
        level.root->SetActive(false);
        GameObject* waves = world.CreateGameObject("Waves", &level.root->transform());
        for (size_t i = 0; i < m.waves.size(); ++i) BuildWave(world, m.waves[i], static_cast<int>(i), *waves, m.start);
        GameObject* targets = world.CreateGameObject("Targets", &level.root->transform());
        for (const auto& t : m.targets) {
            GameObject* built = BuildTarget(world, t, &targets->transform());
            // The count includes the target itself, so more than one means it has a namesake. The
            // two sides are counted apart: a radar of the player's and one of the enemy's are not
            // several.
            const auto sameName = std::count_if(m.targets.begin(), m.targets.end(),
                                                [&](const MissionTarget& o) { return o.isPlayer == t.isPlayer && o.name == t.name; });
            built->GetComponent<Target>()->Several = sameName > 1;
            // One entry for each mission target, in the same order, because waypointTarget indexes
            // this list below.
            level.targets.push_back(built);
        }
        BuildBattleCentre(world, m, *level.root);

        // With an index, which must be below the number of targets, the waypoint is the target
        // object itself. A negative one asks for a separate object, and only that is moved to
        // m.waypoint; moving it in the other case would shift the target.
        level.waypoint = m.waypointTarget >= 0 ? level.targets[static_cast<size_t>(m.waypointTarget)]
                                               : world.CreateGameObject("Waypoint", &level.root->transform());
        if (m.waypointTarget < 0) level.waypoint->transform().SetPosition(m.waypoint);

        auto* goal = level.root->AddComponent<LevelGoal>();
        goal->enemies = m.enemies;
        goal->countdown = m.countdown;
        goal->timeoutOff = m.timeoutOff;
        goal->waves = waves;
        goal->targets = targets;
        goal->enemyLeft = counters.enemyLeft;
        goal->timers = counters.timers;
        goal->levelManager = counters.levelManager;

        // Placed under "PlayerSpawns" and not under the level's root, so it does not go inactive
        // with the level.
        level.spawn = world.CreateGameObject(fmt::format("Spawn{}", m.level), &starts->transform());
        level.spawn->transform().SetPosition(m.start);
        level.spawn->transform().SetEulerAngles({0.0f, m.heading, 0.0f});
        levels.push_back(level);
    }
    return levels;
}
