#pragma once
// Named textures made in code, built on first use and shared after that. Each entry is a recipe at a
// fixed pixel size, drawn in white so UI colours and GUI::color tint it. The engine has a few plain
// shapes of its own; the game registers its art at start-up.
//
// Built in: "white" (4 x 4), "circle" (64), "ring" (64, 4 px), "crosshair" (64, 2 px bars, 8 px gap),
// "roundedbox" (128 x 48, 12 px corners, 3 px border of half grey), "arrow" (64, pointing up).

#include "platform/render/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextureLibrary {
public:
    using Recipe = std::function<std::shared_ptr<Texture2D>()>;

    // The texture named `name`, built now if it has not been; nullptr (and a log line) for an unknown name.
    static std::shared_ptr<Texture2D> Get(std::string_view name);
    // Starts painting each named texture that is not painted yet on a worker thread and returns at
    // once; whoever reads its pixels meanwhile waits for them. Unknown names are left to Get to report.
    static void Prepare(const std::vector<std::string>& names);
    static bool Has(std::string_view name);
    // Adds or replaces a recipe; a texture already built under that name is rebuilt on the next Get.
    // A recipe runs under the library's lock, so it must not call Get itself.
    static void Register(std::string name, Recipe recipe);
    static std::vector<std::string> Names();
};

} // namespace Engine
