#pragma once
// The menus' art, drawn in code in white (tinted by the UI) and registered into the engine's texture
// library: "menu_button" (320 x 80, rounded, a lighter rim), "menu_panel" (640 x 400, rounded),
// "menu_backdrop" (8 x 256, a dusk sky from deep blue at the top to amber at the horizon, in colour),
// "lock" (64, a padlock), "lock_tile" (128, a dark rounded face with a padlock, covering a locked
// button), "select_frame" (128, a rounded outline), "coin" (48), "diamond" (48), "bullet" (48), "missile" (48), "star" (64, five points), "dot" (24,
// filled) and "dot_ring" (24, hollow).

namespace Art {

struct MenuTextures {
    static void Register();
};

} // namespace Art
