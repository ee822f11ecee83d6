#pragma once
// The flight HUD's art, drawn in code at fixed pixel sizes and kept in the engine's texture library
// under the names below. The HUD components draw each texture at its own size, so these sizes are
// the sizes on screen (radar blips are shrunk by the radar's scale when it is above 1; the radar
// background is stretched over the radar square).
//
// Shapes that a component tints (crosshairs, horizon, ladder, compass, radar background) are white;
// markers and blips carry the colour of the side they mark.

#include "platform/render/Texture2D.h"

#include <memory>
#include <string_view>

struct HudTextures {
    static constexpr std::string_view Crosshair = "hud.crosshair";                // 64 x 64
    static constexpr std::string_view CrosshairCockpit = "hud.crosshair.cockpit"; // 96 x 96
    static constexpr std::string_view EnemyMarker = "hud.marker.enemy";           // 48 x 48, corner brackets
    static constexpr std::string_view TargetMarker = "hud.marker.target";         // 48 x 48, diamond
    static constexpr std::string_view RadarBackground = "hud.radar.background";   // 256 x 256
    // 32 x 32: a radar at 4 world units per pixel shrinks its blips to 8 pixels.
    static constexpr std::string_view EnemyBlip = "hud.radar.blip.enemy";
    static constexpr std::string_view TargetBlip = "hud.radar.blip.target";
    static constexpr std::string_view Compass = "hud.radar.compass";              // 128 x 128, north up
    static constexpr std::string_view HorizonLine = "hud.horizon";                // 512 x 12
    // One rung per repeat, 256 x 80 and wrapping, so it tiles when drawn with texture coordinates
    // past 0..1 (the cockpit HUD shows five repeats over 400 pixels).
    static constexpr std::string_view PitchLadder = "hud.ladder";

    // Adds the recipes to the texture library (once; later calls do nothing).
    static void Register();
    // The texture of that name, registering the recipes first if need be.
    static std::shared_ptr<Engine::Texture2D> Get(std::string_view name);
};
