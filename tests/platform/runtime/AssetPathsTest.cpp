#include "platform/runtime/AssetPaths.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AssetPathsTest, AnInstalledBinaryReadsShareAndABuildTreeBinaryReadsTheSourceTree) {
    Testing::ScratchFolder scratch;
    const auto prefix = scratch.path();
    std::filesystem::create_directories(prefix / "bin");
    const auto source = prefix / "src" / "assets";

    // No share/contrail beside bin/ yet: the build's source folder.
    EXPECT_EQ(AssetPaths::RootFor(prefix / "bin" / "contrail", source), source);
    std::filesystem::create_directories(prefix / "share" / "contrail");
    EXPECT_EQ(AssetPaths::RootFor(prefix / "bin" / "contrail", source), prefix / "share" / "contrail");
    // A binary outside a bin/ folder (the build tree) never looks for share/.
    EXPECT_EQ(AssetPaths::RootFor(prefix / "build" / "contrail", source), source);
    EXPECT_EQ(AssetPaths::RootFor({}, source), source);
}

} // namespace
} // namespace Engine
