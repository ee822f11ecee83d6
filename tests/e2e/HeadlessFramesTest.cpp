// A headless run told to count frames stops after that many, like a windowed one.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HeadlessFrames, ARunStopsAfterTheFramesItWasGiven) {
    Engine::Testing::ScratchFolder data;
    const auto game = Engine::Testing::RunContrail(
        {"--headless", "--scene", "Sandbox", "--frames", "30", "--data-dir", data.path().string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err;
    EXPECT_NE(game.out.find("Stopped after 30 frames, 0.500 s of game time"), std::string::npos) << game.out;
}

} // namespace
