#pragma once
// What the result panels show beyond the mission's own figures: the won mission's stars and its best
// result ("NEW BEST"), laid into the panels the mission screens built.

#include <vector>

namespace Engine {
class GameObject;
class World;
}
class GameManager;
struct Mission;

namespace MissionResultExtras {

// After MissionScreens::Build: fills the level-complete panel of `flow` and puts the stars'
// bookkeeping on `counters`.
void Build(Engine::World& world, GameManager& flow, Engine::GameObject& counters, const std::vector<Mission>& missions);

} // namespace MissionResultExtras
