#pragma once
// The game's sounds, synthesized in code on first use and shared after that (mono, 22 050 Hz):
// "gun" (a short crack with a low thump), "missile" (a rising rocket roar), "explosion" (a long
// rumbling blast), "hit" (a metallic clang), "click" (a UI tick), "reload" (two mechanical clacks
// with a slide between) and "music" (an eight-second loop in A minor at 120 bpm that repeats
// without a seam). The same name always gives the same samples.

#include "platform/AudioClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SoundLibrary {
public:
    // The clip named `name`; nullptr (and a log line) for a name the library does not have.
    static AudioClipRef Get(std::string_view name);
    static std::vector<std::string> Names();
};

} // namespace Engine
