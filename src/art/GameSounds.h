#pragma once
// The game's sounds, synthesized in code (mono, 22 050 Hz) and registered into the engine's sound
// library under these names: "gun" (a short crack with a low thump), "missile" (a rising rocket
// roar), "explosion" (a long rumbling blast), "hit" (a metallic clang), "click" (a UI tick),
// "reload" (two mechanical clacks with a slide between), "win" and "lose" (short fanfares for a
// mission won or lost) and "music" (an eight-second loop in A minor at 120 bpm that repeats without
// a seam). Also "menumusic" (the menus' slower loop in D major), "engine" (a jet engine's two-second
// loop, pitched by speed where it plays), "hitmade" (our round striking: a bright tick),
// "hittaken" (our jet struck: a thump and torn metal), "kill" (an enemy destroyed: a crack, a deep
// boom and two rising notes), "lockwarning" (a missile locked on to us or chasing us: a beeping loop),
// "reloaded" (the magazine home) and "flare" (a flare kicked out: a pop and a hiss).

namespace Art {

struct GameSounds {
    static void Register();
};

} // namespace Art
