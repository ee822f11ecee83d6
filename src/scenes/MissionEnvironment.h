#pragma once
// The three worlds a mission can be flown in. Each is one root object, "Environment1" ..
// "Environment3", holding its ground (a height field tagged "Scene"), its runway (tagged "Airport")
// at the origin, its props, sun, clouds and sky (a SkySettings on the root), so a scene that shows
// one needs no sun or sky of its own; the mission switches the one it needs on.
//
// 1: green hills (the game never switches it on); 2: a desert of mesas (the gun missions);
// 3: a snowy mountain range by the sea (the missile missions).
//
// Every variant keeps a flat plain about 6 km across around the origin, with hills and mountains
// around it that stay below 400 units within 5 km of the origin and rise higher beyond.

namespace Engine {
class GameObject;
class World;
}

inline constexpr int kMissionEnvironmentCount = 3;

// Builds variant 1..3, active, at the origin. Any other variant is logged and builds nothing.
Engine::GameObject* BuildMissionEnvironment(Engine::World& world, int variant);

// Only variant 1..3's root, empty and switched off: what a scene that flies another variant keeps
// of it, so the name answers without the ground and meshes taking memory.
Engine::GameObject* BuildMissionEnvironmentStandIn(Engine::World& world, int variant);

// Starts making variant 1..3's ground and large meshes on a worker thread and returns at once; the
// next BuildMissionEnvironment of that variant takes them (waiting if they are not done) and makes
// the rest. Preparing a variant again before it is built does nothing; the build makes the same
// environment either way.
void PrepareMissionEnvironment(int variant);

// The height of the variant's ground (or of the sea's surface, where there is sea) under a world
// point, as the ground's collider has it; 0 outside the ground or for an unknown variant. Props
// standing on the ground are not counted.
float MissionGroundHeight(int variant, float x, float z);
