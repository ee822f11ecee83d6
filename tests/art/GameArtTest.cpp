#include "art/GameArt.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace Engine {
namespace {

class GameArt : public ::testing::Test {
protected:
    void SetUp() override { Art::RegisterGameArt(); }
};
using GameTexturesTest = GameArt;
using GameSoundsTest = GameArt;

TEST_F(GameTexturesTest, TheHudArtIsBuiltAtItsFixedSizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {{"crosshair", 64, 64},  {"lockmarker", 64, 64},   {"lockmarker_locked", 64, 64},
                          {"radar", 128, 128},    {"blip", 16, 16},         {"compass", 360, 24},
                          {"horizon", 512, 8},    {"pitchladder", 256, 608}, {"stick_base", 160, 160},
                          {"stick_knob", 72, 72}, {"fire_button", 128, 128}, {"target_onscreen", 64, 64},
                          {"target_offscreen", 64, 64}, {"waypoint", 64, 64}};
    for (const Case& c : cases) {
        const auto t = TextureLibrary::Get(c.name);
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t->width(), c.width) << c.name;
        EXPECT_EQ(t->height(), c.height) << c.name;
        int opaque = 0, clear = 0;
        for (size_t i = 3; i < t->pixels().size(); i += 4) {
            opaque += t->pixels()[i] > 128;
            clear += t->pixels()[i] == 0;
        }
        EXPECT_GT(opaque, 0) << c.name << " draws something";
        EXPECT_GT(clear, 0) << c.name << " leaves the view through somewhere";
    }
    EXPECT_EQ(TextureLibrary::Get("compass")->wrapMode, TextureWrapMode::Repeat);
}

// The target indicator turns the off-screen arrow from "pointing left": narrow at the left, wide at
// the right, tip on the middle row.
TEST_F(GameTexturesTest, TheOffScreenArrowPointsLeft) {
    const auto arrow = TextureLibrary::Get("target_offscreen");
    const auto column = [&](int x) {
        int n = 0;
        for (int y = 0; y < arrow->height(); ++y) n += arrow->GetPixel(x, y).a > 0.5f;
        return n;
    };
    EXPECT_EQ(column(2), 0);
    EXPECT_GT(column(10), 0);
    EXPECT_LT(column(12), column(36));
    EXPECT_GT(arrow->GetPixel(10, 32).a, 0.5f);
    EXPECT_EQ(column(60), 0);
}

TEST_F(GameTexturesTest, PitchLadderRungsSitEveryTenDegrees) {
    const auto ladder = TextureLibrary::Get("pitchladder");
    // Rung k (k = 0 at -90 degrees) is at y = 16 + 32 k; the horizon rung (k = 9) is left out.
    const auto row = [&](int y) {
        int n = 0;
        for (int x = 0; x < ladder->width(); ++x) n += ladder->GetPixel(x, y).a > 0.5f;
        return n;
    };
    EXPECT_GT(row(16 + 32 * 10), 100);   // +10 degrees: solid
    EXPECT_GT(row(16 + 32 * 8), 50);     // -10 degrees: dashed
    EXPECT_LT(row(16 + 32 * 8), row(16 + 32 * 10));
    EXPECT_EQ(row(16 + 32 * 9), 0);
    EXPECT_EQ(row(16 + 32 * 10 + 16), 0);  // between rungs
}

TEST_F(GameSoundsTest, EveryGameSoundIsThereAudibleAndOfItsKind) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
        bool loop = false;   // a loop need not end at zero: it goes on into its start
    };
    const Case cases[] = {{"gun", 0.05f, 0.3f},      {"missile", 0.8f, 2.0f}, {"explosion", 1.5f, 3.0f},
                          {"hit", 0.1f, 0.5f},       {"click", 0.01f, 0.1f},  {"reload", 0.3f, 0.8f},
                          {"music", 6.0f, 16.0f},    {"win", 0.8f, 2.0f},     {"lose", 0.8f, 2.0f},
                          {"menumusic", 16.0f, 30.0f}, {"engine", 1.0f, 4.0f, true}, {"hitmade", 0.05f, 0.3f},
                          {"hittaken", 0.2f, 0.6f},  {"kill", 1.5f, 3.0f},   {"lockwarning", 0.3f, 1.0f},
                          {"reloaded", 0.1f, 0.4f}, {"flare", 0.3f, 1.0f}};
    for (const Case& c : cases) {
        const AudioClipRef clip = SoundLibrary::Get(c.name);
        ASSERT_TRUE(clip) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        EXPECT_GT(clip->Peak(), 0.3f) << c.name;
        EXPECT_LE(clip->Peak(), 1.0f) << c.name;
        if (!c.loop) {
            EXPECT_NEAR(clip->samples().back(), 0.0f, 1e-3f) << c.name << " ends on a click";
        }
        EXPECT_EQ(SoundLibrary::Get(c.name), clip) << "built once, then shared";
    }
    EXPECT_EQ(SoundLibrary::Names().size(), std::size(cases));
}

// A scene asks for its sounds ahead of its build; the clips made on worker threads are the ones made
// on the spot, and each is made once however many ask for it at the same time.
TEST_F(GameSoundsTest, ASoundMadeAheadIsTheSoundMadeOnTheSpotAndIsMadeOnce) {
    const std::vector<float> onTheSpot = SoundLibrary::Get("music")->samples();
    Art::RegisterGameArt();   // forgets the clips built so far
    SoundLibrary::Prepare({"music", "kazoo"});
    const AudioClipRef ahead = SoundLibrary::Get("music");
    ASSERT_TRUE(ahead);
    EXPECT_EQ(ahead->samples(), onTheSpot);
    EXPECT_EQ(SoundLibrary::Get("music"), ahead);

    static std::atomic<int> builds = 0;
    SoundLibrary::Register("click", [] {
        ++builds;
        return AudioClip::Tone("click", 880.0f, 0.2f);
    });
    SoundLibrary::Prepare({"click"});
    std::vector<AudioClipRef> got(6);
    std::vector<std::thread> threads;
    for (auto& slot : got) threads.emplace_back([&slot] { slot = SoundLibrary::Get("click"); });
    for (auto& t : threads) t.join();
    SoundLibrary::Prepare({"click"});
    for (const auto& clip : got) EXPECT_EQ(clip, got[0]);
    EXPECT_EQ(SoundLibrary::Get("click"), got[0]);
    EXPECT_EQ(builds, 1);
    Art::RegisterGameArt();
}

// Zero crossings per second: how bright a sound is.
float Crossings(const AudioClip& clip) {
    int n = 0;
    const auto& s = clip.samples();
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return static_cast<float>(n) / clip.length();
}

// A hit made on an enemy is a bright tick, a hit taken a dull thump, a kill a long blast that
// carries across the fight: the player tells them apart by ear.
TEST_F(GameSoundsTest, HitsMadeHitsTakenAndKillsSoundApart) {
    const AudioClipRef made = SoundLibrary::Get("hitmade");
    const AudioClipRef taken = SoundLibrary::Get("hittaken");
    const AudioClipRef kill = SoundLibrary::Get("kill");
    EXPECT_GT(Crossings(*made), 2.0f * Crossings(*taken));
    EXPECT_LT(made->length(), taken->length());
    EXPECT_GT(kill->length(), 3.0f * taken->length());
    EXPECT_GT(kill->reach(), SoundLibrary::Get("explosion")->reach()) << "a kill is heard across the fight";
    EXPECT_GT(made->reach(), taken->reach());
}

TEST_F(GameSoundsTest, TheLoopsRunWithoutASeamAndAnUnknownNameIsLogged) {
    for (const char* name : {"music", "menumusic", "engine"}) {
        const auto& s = SoundLibrary::Get(name)->samples();
        // The last sample leads into the first as smoothly as any two neighbours inside the loop.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
    }
    EXPECT_NEAR(SoundLibrary::Get("music")->samples().front(), 0.0f, 1e-3f);

    Testing::TestWorld w;
    EXPECT_EQ(SoundLibrary::Get("kazoo"), nullptr);
    EXPECT_TRUE(w.log().Contains("no sound named 'kazoo'"));
}

} // namespace
} // namespace Engine
