/*
 * Picks the data folder from where the running binary lies and keeps that choice for the rest of
 * the process. Root finds the binary's path, RootFor decides, and Find appends to the result.
 */
#include "platform/runtime/AssetPaths.h"

#include <system_error>

#ifndef CONTRAIL_SOURCE_ASSETS
#define CONTRAIL_SOURCE_ASSETS "assets"
#endif

namespace Engine::AssetPaths {

std::filesystem::path RootFor(const std::filesystem::path& executable, const std::filesystem::path& sourceAssets) {
    std::error_code error;
    // /opt/game/bin/contrail gives /opt/game/share/contrail.
    const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "contrail";
    // With the error code overload, a folder that cannot be examined counts as absent instead of
    // throwing.
    if (!executable.empty() && executable.parent_path().filename() == "bin" &&
        std::filesystem::is_directory(installed, error))
        return installed;
    return sourceAssets;
}

const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        // An unreadable link becomes an empty path, which RootFor answers with the source folder.
        return RootFor(error ? std::filesystem::path() : self, CONTRAIL_SOURCE_ASSETS);
    }();
    return root;
}

// An absolute `relative` would replace the root, as path's operator/ does.
std::filesystem::path Find(std::string_view relative) { return Root() / relative; }

} // namespace Engine::AssetPaths
