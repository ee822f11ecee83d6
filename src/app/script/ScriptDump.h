#pragma once
// `dump FILE`: what the scene holds, as JSON, for reading a failed run or writing the next step.
// An array of objects, each root in creation order and depth-first: every active object, and each
// inactive one whose parent is active (its subtree is left out). Each has "path", "active", the
// "components" by class, and where they apply "text" (a text widget's string), "fill" (an image's
// fill amount) and "rect" (the UI element's rectangle in screen pixels, origin bottom left:
// x, y, width, height), or for an object of the 3D world its "position" (x, y, z).

#include <filesystem>
#include <string>

namespace Engine {
class World;
}

// The JSON text.
std::string DumpScene(Engine::World& world);
// Writes it; false with `error` set when the file cannot be written.
bool WriteSceneDump(Engine::World& world, const std::filesystem::path& file, std::string& error);
