#pragma once
// The game's sounds, synthesized in code (mono, 22 050 Hz) and registered into the engine's sound
// library under these names: "gun" (a short crack with a low thump), "missile" (a rising rocket
// roar), "explosion" (a long rumbling blast), "hit" (a metallic clang), "click" (a UI tick),
// "reload" (two mechanical clacks with a slide between), "win" and "lose" (short fanfares for a
// mission won or lost), "music" (an eight-second loop in A minor at 120 bpm that repeats without
// a seam), "missilewarning" (two beeps in half a second, to loop) and "flare" (a pop and a hiss).

namespace Art {

struct GameSounds {
    static void Register();
};

} // namespace Art
