#pragma once
// The level-selection screen, composed in code: 24 mission buttons in three rows, one per mission
// group, each with its lock overlay (a bronze, silver or gold padlock by group) and its pick marker,
// the start-mission button that pulses once a mission is picked, and Back.

#include "menus/LevelSelection.h"

namespace Engine {
class World;
}

namespace LevelSelectionScene {
inline constexpr const char* kName = "LevelSelection";
void Build(Engine::World& world);
// The screen's lock images: one per level, every one assigned (so levels 9 and 17 are open from the
// start). The main menu counts its mission groups over the same.
LevelSelection::LockImages Locks();
} // namespace LevelSelectionScene
