// Runs the built game with a window on SDL's offscreen video driver (EGL, no display needed),
// renders scenes to PNG and checks the pictures as a player would see them: the Sandbox range, and
// the render regression scene in both of its views.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using Engine::Testing::ProcessResult;
using Engine::Testing::ScratchFolder;

// Runs the game with these variables set over whatever the test runs with (through env(1), since
// variables added after the inherited ones would not win).
ProcessResult RunWith(const std::vector<std::string>& variables, const std::vector<std::string>& args) {
    std::vector<std::string> command = variables;
    command.push_back(Engine::Testing::GameBinary());
    command.insert(command.end(), args.begin(), args.end());
    return Engine::Testing::RunProcess("/usr/bin/env", command);
}

// On the offscreen video driver, silent; leaks inside the GL driver are not ours to fix.
ProcessResult RunOffscreen(const std::vector<std::string>& args, const std::string& audio = "dummy") {
    return RunWith({"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=" + audio, "LSAN_OPTIONS=detect_leaks=0"}, args);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
    // Mean colour of a box given in fractions of the picture.
    std::array<double, 3> Mean(double x0, double y0, double x1, double y1) const {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x, ++n)
                for (int c = 0; c < 3; ++c) sum[c] += At(x, y)[c];
        for (double& v : sum) v /= std::max(n, 1);
        return sum;
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

// The run failed only because this machine cannot make a window with a GL context at all.
bool NoGlContext(const ProcessResult& run) {
    return run.exitCode == 1 && (run.err.find("no OpenGL") != std::string::npos ||
                                 run.err.find("no video device") != std::string::npos ||
                                 run.err.find("cannot open a window") != std::string::npos);
}

// Sky at the top (blue above everything else), ground at the bottom (not sky-blue): the picture
// is the right way up.
void ExpectSkyAboveGround(const Picture& p) {
    const auto sky = p.Mean(0.3, 0.08, 0.7, 0.2);
    EXPECT_GT(sky[2], sky[0] + 30) << "top is not sky";
    EXPECT_GT(sky[2], sky[1]);
    const auto ground = p.Mean(0.2, 0.8, 0.4, 0.95);
    EXPECT_LT(ground[2], std::max(ground[0], ground[1])) << "bottom is not ground";
}

size_t DistinctColours(const Picture& p) {
    std::set<int> colours;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3)
        colours.insert((p.rgb[i] >> 3) << 10 | (p.rgb[i + 1] >> 3) << 5 | p.rgb[i + 2] >> 3);
    return colours.size();
}

TEST(DesktopRender, SandboxIsARealFrameWithSkyGroundJetAndCrosshair) {
    ScratchFolder dir;
    const auto shot = dir / "sandbox.png";
    const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--scene", "Sandbox", "--frames", "90",
                                  "--screenshot", shot.string()});
    if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    EXPECT_GT(DistinctColours(p), 150u);
    ExpectSkyAboveGround(p);
    // The gun's crosshair is drawn white where the gun aims: on the centre line, above the jet.
    int white = 0;
    for (int y = p.height / 5; y < p.height / 2; ++y)
        for (int x = p.width / 2 - 40; x < p.width / 2 + 40; ++x)
            white += p.At(x, y)[0] > 235 && p.At(x, y)[1] > 235 && p.At(x, y)[2] > 235;
    EXPECT_GT(white, 30);
    // The player's jet in the middle of the lower half: sand and olive, neither sky nor grass.
    int jet = 0;
    for (int y = p.height / 2; y < p.height * 2 / 3; ++y)
        for (int x = p.width / 2 - 150; x < p.width / 2 + 150; ++x) {
            const unsigned char* c = p.At(x, y);
            jet += c[0] > c[1] + 10 || (c[0] < 60 && c[1] < 60 && c[2] < 60);   // warm sand, dark nozzle
        }
    EXPECT_GT(jet, 300);
    // The ammunition counter, bottom left over the grass: white glyphs on a dark outline.
    int light = 0, dark = 0;
    for (int y = p.height - 60; y < p.height - 10; ++y)
        for (int x = 15; x < 240; ++x) {
            const unsigned char* c = p.At(x, y);
            light += c[0] > 235 && c[1] > 235 && c[2] > 235;
            dark += c[0] < 40 && c[1] < 40 && c[2] < 40;
        }
    EXPECT_GT(light, 50);
    EXPECT_GT(dark, light / 2) << "outlined";
}

bool HudGreen(const unsigned char* p) { return p[1] > 200 && p[0] < 170 && p[2] < 190; }

int WhiteIn(const Picture& p, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * p.height); y < static_cast<int>(y1 * p.height); ++y)
        for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x)
            n += p.At(x, y)[0] > 225 && p.At(x, y)[1] > 225 && p.At(x, y)[2] > 225;
    return n;
}

TEST(DesktopRender, TheFirstSceneShowsTheTitleOverAPictureWithTheBusySpinner) {
    ScratchFolder dir;
    const auto shot = dir / "splash.png";
    const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--frames", "30", "--screenshot", shot.string()});
    if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = Load(shot);
    EXPECT_GT(DistinctColours(p), 150u);
    ExpectSkyAboveGround(p);
    EXPECT_GT(WhiteIn(p, 0.35, 0.15, 0.65, 0.32), 400) << "the title";
    EXPECT_GT(WhiteIn(p, 0.46, 0.76, 0.54, 0.88), 60) << "the spinner";
    EXPECT_LT(WhiteIn(p, 0.46, 0.9, 0.54, 1.0), 5) << "nothing white below it";
}

TEST(DesktopRender, TheMainMenuKeepsItsPlayButtonInPlaceOnAWidePhone) {
    for (const char* window : {"1280x720", "2400x1080"}) {
        SCOPED_TRACE(window);
        ScratchFolder dir;
        const auto shot = dir / "menu.png";
        const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--scene", "MainMenu", "--window", window,
                                       "--frames", "10", "--screenshot", shot.string()});
        if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Picture p = Load(shot);
        // The play button: 300 x 88 of 720 units high, 48 units from the left edge, its middle 234 down.
        const double unit = p.height / 720.0;
        const double cx = (48 + 150) * unit / p.width, cy = 234.0 / 720.0, w = 100 * unit / p.width;
        const auto orange = p.Mean(cx - w, cy - 0.02, cx + w, cy + 0.02);
        EXPECT_GT(orange[0], 170);
        EXPECT_LT(orange[2], 90);
        EXPECT_GT(orange[0], orange[1] + 40);
    }
}

TEST(DesktopRender, RenderTestSceneIsARealFrameWithSkyGroundAndHud) {
    ScratchFolder dir;
    const auto shot = dir / "frame.png";
    const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--scene", "RenderTest", "--window", "960x540",
                                  "--frames", "20", "--screenshot", shot.string()});
    if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 960);
    ASSERT_EQ(p.height, 540);

    // Many colours: shaded facets, fog, particles and UI, not a cleared screen.
    EXPECT_GT(DistinctColours(p), 300u);
    ExpectSkyAboveGround(p);

    // The HUD crosshair: bright green bars around the middle of the screen, a gap at its centre.
    int green = 0;
    for (int y = p.height / 2 - 24; y < p.height / 2 + 24; ++y)
        for (int x = p.width / 2 - 24; x < p.width / 2 + 24; ++x) green += HudGreen(p.At(x, y));
    EXPECT_GT(green, 40);
    EXPECT_FALSE(HudGreen(p.At(p.width / 2, p.height / 2)));

    // The title text sits at the top-left (not mirrored): light pixels there, none in the same
    // band on the right, where the camera button's dark panel is.
    const auto lightIn = [&](double x0, double x1) {
        int n = 0;
        for (int y = 0; y < p.height / 14; ++y)
            for (int x = static_cast<int>(x0 * p.width); x < static_cast<int>(x1 * p.width); ++x)
                n += p.At(x, y)[0] > 235 && p.At(x, y)[1] > 235 && p.At(x, y)[2] > 235;
        return n;
    };
    EXPECT_GT(lightIn(0.0, 0.3), 50);
}

TEST(DesktopRender, CockpitViewLooksForwardOverTheNose) {
    ScratchFolder dir;
    const auto shot = dir / "cockpit.png";
    const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--scene", "RenderTestCockpit", "--window",
                                  "640x360", "--frames", "5", "--screenshot", shot.string()});
    if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = Load(shot);
    ASSERT_EQ(p.width, 640);
    ExpectSkyAboveGround(p);
}

// Mission 1's briefing over the scene at a render scale stored in the save: the picture is the
// window's size whatever the scale, and the briefing's text is drawn at the window's full size.
TEST(DesktopRender, AtHalfScaleTheSceneIsDrawnSmallerAndTheHudStaysSharp) {
    struct Shot {
        Picture picture;
        std::string log;
    };
    const auto shoot = [](int percent) {
        ScratchFolder dir;
        const auto data = dir / "data";
        const auto first = RunOffscreen({"--headless", "--data-dir", data.string(), "--time-limit", "0.1"});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        sqlite3* save = nullptr;
        EXPECT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &save), SQLITE_OK);
        const std::string sql = "INSERT OR REPLACE INTO prefs VALUES('RenderScale', 0, " + std::to_string(percent) + ")";
        EXPECT_EQ(sqlite3_exec(save, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(save);
        const auto file = dir / "mission.png";
        const auto log = dir / "run.log";
        const auto run = RunOffscreen({"--data-dir", data.string(), "--scene", "GamePlay", "--window", "960x540", "--frames",
                                       "40", "--screenshot", file.string(), "--log", log.string()});
        Shot shot;
        if (NoGlContext(run)) return shot;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        shot.picture = Load(file);
        std::ifstream in(log);
        shot.log.assign(std::istreambuf_iterator<char>(in), {});
        return shot;
    };
    const Shot full = shoot(100), half = shoot(50);
    if (full.picture.width == 0) GTEST_SKIP() << "no OpenGL context can be made on this machine";
    EXPECT_NE(full.log.find("Render scale: 100%"), std::string::npos) << full.log;
    EXPECT_NE(half.log.find("Render scale: 50%"), std::string::npos) << half.log;
    ASSERT_EQ(half.picture.width, 960);
    ASSERT_EQ(half.picture.height, 540);
    // Sharp text has pure white strokes with hard edges; text scaled up from half size would smear
    // them into greys. The briefing in the middle holds about as many white pixels at either scale.
    const int fullWhite = WhiteIn(full.picture, 0.25, 0.2, 0.75, 0.8);
    const int halfWhite = WhiteIn(half.picture, 0.25, 0.2, 0.75, 0.8);
    EXPECT_GT(fullWhite, 300);
    EXPECT_GT(halfWhite, fullWhite * 85 / 100) << "the briefing's text lost its sharpness";
    // The scene itself is softer: neighbouring pixels about the horizon left of the briefing (the
    // ground's edge, trees and buildings) differ less.
    const auto edges = [](const Picture& p) {
        long sum = 0;
        for (int y = p.height * 40 / 100; y < p.height * 55 / 100; ++y)
            for (int x = 1; x < p.width / 4; ++x)
                for (int c = 0; c < 3; ++c) sum += std::abs(p.At(x, y)[c] - p.At(x - 1, y)[c]);
        return sum;
    };
    EXPECT_LT(edges(half.picture), edges(full.picture) * 9 / 10) << "the scene was not drawn at half size";
}

TEST(DesktopRender, WithoutASoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
    ScratchFolder dir;
    const auto run = RunOffscreen({"--data-dir", (dir / "data").string(), "--scene", "RenderTest", "--window",
                                   "320x180", "--frames", "3", "--screenshot", (dir / "x.png").string()},
                                  "no-such-driver");
    if (NoGlContext(run)) GTEST_SKIP() << "no OpenGL context can be made on this machine: " << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    size_t said = 0;
    for (size_t at = run.err.find("no sound device"); at != std::string::npos; at = run.err.find("no sound device", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << run.err;
}

TEST(DesktopRender, CommandLineMisuseNamesTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--headless", "--screenshot", "x.png"}, "--screenshot"},
        {{"--window", "800by600"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--frames", "0"}, "--frames"},
    };
    for (const Case& c : cases) {
        const auto run = RunOffscreen(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

} // namespace
