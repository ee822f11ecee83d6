// The mission worlds on screen, through the built game on SDL's offscreen driver: each world paints
// its own sky and ground, so the desert and the snowy coast cannot be mistaken for each other.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Engine::Testing::ScratchFolder;

// Mean colour of a box given in fractions of the picture; empty when the run or the file failed.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<double, 3> Mean(double x0, double y0, double x1, double y1) const {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
        for (double& v : sum) v /= std::max(n, 1);
        return sum;
    }
};

// Renders the scene; `skip` says why when this machine cannot make a GL context at all.
Shot Render(const std::string& scene, std::string& skip) {
    ScratchFolder dir;
    const auto file = dir / "shot.png";
    const auto run = Engine::Testing::RunProcess(
        "/usr/bin/env", {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0", Engine::Testing::GameBinary(),
                         "--data-dir", (dir / "data").string(), "--scene", scene, "--window", "640x360", "--frames", "3",
                         "--screenshot", file.string()});
    Shot shot;
    if (run.exitCode == 1 && run.err.find("OpenGL") != std::string::npos) skip = run.err;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    int channels = 0;
    if (unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3)) {
        shot.rgb.assign(data, data + static_cast<size_t>(shot.width) * shot.height * 3);
        stbi_image_free(data);
    }
    return shot;
}

TEST(EnvironmentPreview, TheDesertIsWarmAndTheSnowyCoastCold) {
    std::string skip;
    const Shot desert = Render("EnvironmentPreview2", skip);
    if (!skip.empty()) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << skip;
    const Shot snow = Render("EnvironmentPreview3", skip);
    ASSERT_FALSE(desert.rgb.empty());
    ASSERT_FALSE(snow.rgb.empty());
    // The sky: blue overhead in both; a hazy, sandy horizon over the desert, a cold one over the snow.
    for (const Shot* s : {&desert, &snow}) {
        const auto top = s->Mean(0.2, 0.0, 0.8, 0.08);
        EXPECT_GT(top[2], top[0] + 30);
    }
    const auto desertHaze = desert.Mean(0.3, 0.32, 0.7, 0.4), snowHaze = snow.Mean(0.3, 0.32, 0.7, 0.4);
    EXPECT_GT(desertHaze[0], desertHaze[2]);
    EXPECT_GT(snowHaze[2], snowHaze[0]);
    // Sand under the camera in the desert; the coast seen from over the sea: snow on the left, dark
    // blue water under the camera.
    const auto sand = desert.Mean(0.1, 0.8, 0.9, 1.0), drift = snow.Mean(0.0, 0.62, 0.2, 0.72), sea = snow.Mean(0.6, 0.85, 1.0, 1.0);
    EXPECT_GT(sand[0], sand[2] + 60);
    EXPECT_GT(drift[2], 180);
    EXPECT_GE(drift[2], drift[0]);
    EXPECT_GT(sea[2], sea[0] + 40);
    EXPECT_LT(sea[2], 150);
}

} // namespace
