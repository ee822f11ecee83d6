#pragma once
// Named sounds made in code, built on first use and shared after that. The game registers its
// recipes at start-up; the same name always gives the same samples.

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
    static AudioClipRef Get(std::string_view name);
    // Adds or replaces a recipe; a clip already built under that name is rebuilt on the next Get.
    // A recipe runs under the library's lock, so it must not call Get itself.
    static void Register(std::string name, Recipe recipe);
    static std::vector<std::string> Names();
};

} // namespace Engine
