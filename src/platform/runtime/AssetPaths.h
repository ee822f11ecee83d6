#pragma once
// Where the game's data files (mission data, voice lines, ...) are read from. An installed game keeps
// them in share/contrail beside its bin/ folder; a game run from its build tree reads the source
// tree's assets/ folder. Both are read-only: what the game writes goes to the data folder.

#include <filesystem>
#include <string_view>

namespace Engine::AssetPaths {

// The folder in use: share/contrail next to the running binary's bin/ when it exists there, else the
// source tree's assets/ folder this build was made from.
const std::filesystem::path& Root();
// `relative` under Root(); the file need not exist (callers report a missing file themselves).
std::filesystem::path Find(std::string_view relative);

// For tests: the folder Root() picks for a binary at `executable`, given the build's source folder.
std::filesystem::path RootFor(const std::filesystem::path& executable, const std::filesystem::path& sourceAssets);

} // namespace Engine::AssetPaths
