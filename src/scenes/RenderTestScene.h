#pragma once
// "RenderTest": a fixed scene that exercises everything the desktop front end draws, kept as the
// render regression scene: ground, runway, buildings and clouds, a jet of each kind, a missile and
// tracers, particles (smoke trails, a fire, muzzle flashes), a sun and a point light, the canvas UI
// (text, a button, images with fills) and the immediate-mode HUD, the on-screen controls and sound.
// Its chase view looks over the player's jet at its wingman and the enemy ahead; C switches to the
// cockpit.

namespace Engine {
class World;
}

void BuildRenderTestScene(Engine::World& world);
// The same, starting in the cockpit view ("RenderTestCockpit").
void BuildRenderTestCockpitScene(Engine::World& world);
// The same in the chase view, with the combat effects going off ahead of the player's jet as the
// scene starts ("EffectsTest"): a kill (fireball, debris, smoke column), a missile's blast and a
// live missile trailing smoke, for looking at them frame by frame.
void BuildEffectsTestScene(Engine::World& world);
