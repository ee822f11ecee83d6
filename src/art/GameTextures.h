#pragma once
// The game's HUD and on-screen control art, drawn in code in white at fixed pixel sizes and
// registered into the engine's texture library: "lockmarker" and "lockmarker_locked" (64), "radar"
// (128), "blip" (16), "compass" (360 x 24, one pixel per degree, repeating), "horizon" (512 x 8),
// "pitchladder" (256 x 608, 32 px per 10 degrees), "stick_base" (160), "stick_knob" (72),
// "fire_button" (128), and the mission guidance's "target_onscreen", "target_offscreen" (an arrow
// pointing left) and "waypoint" (64 each).

namespace Art {

struct GameTextures {
    static void Register();
};

} // namespace Art
