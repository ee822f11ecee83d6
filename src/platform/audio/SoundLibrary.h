#pragma once
// Named sounds made in code, built on first use (or ahead of it, on a worker thread, when a scene
// asks for them before it is built) and shared after that. The game registers its recipes at
// start-up; the same name always gives the same samples.

#include "platform/audio/AudioClip.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SoundLibrary {
public:
    using Recipe = std::function<AudioClipRef()>;

    // The clip named `name`; nullptr (and a log line) for a name the library does not have.
    // Waits for the clip when it is being built ahead.
    static AudioClipRef Get(std::string_view name);
    // Starts building each named clip that is not built yet on a worker thread, and returns at once.
    // A recipe must then touch nothing but its own samples. Unknown names are left to Get to report.
    static void Prepare(const std::vector<std::string>& names);
    // Adds or replaces a recipe; a clip already built under that name is rebuilt on the next Get.
    static void Register(std::string name, Recipe recipe);
    static std::vector<std::string> Names();
};

} // namespace Engine
