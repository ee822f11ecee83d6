#pragma once
// The game's content made in code, registered into the engine's libraries: the HUD and control
// textures and the sounds. Meshes are built where a scene or template needs them (AircraftMeshes,
// SceneryMeshes). Call once at start-up, before the first scene loads; later calls do nothing.

namespace Art {

void RegisterGameArt();

} // namespace Art
