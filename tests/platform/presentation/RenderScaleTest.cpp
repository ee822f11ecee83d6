// AUTO's render scale fed made-up frames: a GPU whose time follows the scene's pixels, and a display
// that holds frames to 60 Hz when only the wall clock can be read.

#include "platform/render/RenderScale.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Engine::RenderScaleController;

struct Step {
    double at;   // seconds into the run
    int to;
};

struct Frame {
    double wallMs;
    std::optional<double> gpuMs;
};

// Feeds `seconds` of frames made by `frame` (from the scale in force) and returns the changes.
std::vector<Step> Feed(RenderScaleController& c, double seconds, const std::function<Frame(float)>& frame, double start = 0.0) {
    std::vector<Step> steps;
    for (double t = start; t < start + seconds;) {
        const Frame f = frame(c.scale());
        t += f.wallMs / 1000.0;
        if (c.AddFrame(f.wallMs / 1000.0, f.gpuMs)) steps.push_back({t, c.percent()});
    }
    return steps;
}

// A GPU that takes `fullMs` at 100 % and less in proportion to the pixels; frames wait for 60 Hz.
std::function<Frame(float)> Gpu(double fullMs) {
    return [fullMs](float s) {
        const double gpu = fullMs * s * s;
        return Frame{std::max(1000.0 / 60.0, std::ceil(gpu / (1000.0 / 60.0)) * (1000.0 / 60.0)), gpu};
    };
}

TEST(RenderScale, AutoFollowsTheGpuTimeDownOnceAndHoldsWithoutPumping) {
    struct Case {
        double fullMs;
        int settlesOn;
    };
    // 26 ms a frame at full size (the phone's screen in the browser) wants about 69 % for 12.5 ms:
    // 60 %, and 70 % would be predicted over the room a step up needs, so it stays.
    const Case cases[] = {{5.0, 100}, {14.0, 100}, {16.0, 80}, {26.0, 60}, {80.0, 50}};
    for (const Case& k : cases) {
        RenderScaleController c;
        const auto steps = Feed(c, 60.0, Gpu(k.fullMs));
        EXPECT_EQ(c.percent(), k.settlesOn) << k.fullMs << " ms";
        EXPECT_LE(steps.size(), 2u) << k.fullMs << " ms: at most a step or two down, none back up";
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i].to, steps[i - 1].to) << k.fullMs << " ms";
        if (!steps.empty()) {
            EXPECT_GE(steps.front().at, 1.0) << "not before a second of evidence";
        }
    }
}

TEST(RenderScale, AutoStepsOnlyAfterASecondOfEvidenceAndClimbsBackWhenTheLoadGoes) {
    RenderScaleController c;
    // Under a second of slow frames changes nothing.
    EXPECT_TRUE(Feed(c, 0.9, Gpu(30.0)).empty());
    const auto down = Feed(c, 2.0, Gpu(30.0), 0.9);
    ASSERT_FALSE(down.empty());
    EXPECT_LT(c.percent(), 100);
    EXPECT_EQ(c.TakeReport().rfind("Render scale: AUTO 100% -> ", 0), 0u);
    // The heavy scene is gone: one step a second at most, back up to full size, each step kept.
    const auto up = Feed(c, 20.0, Gpu(6.0), 2.9);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(c.percent(), 100);
    for (size_t i = 1; i < up.size(); ++i) {
        EXPECT_GT(up[i].to, up[i - 1].to);
        EXPECT_EQ(up[i].to - up[i - 1].to, RenderScaleController::kStepPercent);
        EXPECT_GE(up[i].at - up[i - 1].at, 0.99);
    }
    Feed(c, 6.0, Gpu(6.0), 22.9);
    EXPECT_EQ(c.TakeReport(), "Render scale: AUTO settled on 100%");
}

TEST(RenderScale, OnTheWallClockAFailedStepUpDoublesTheWaitBeforeTheNextTry) {
    RenderScaleController c;
    // No GPU timer; the display holds frames to 60 Hz, and only below 75 % does the scene fit in one.
    const auto frames = [](float s) { return Frame{s <= 0.75f ? 1000.0 / 60.0 : 2000.0 / 60.0, std::nullopt}; };
    const auto steps = Feed(c, 120.0, frames);
    ASSERT_GE(steps.size(), 3u);
    EXPECT_LE(steps.front().to, 70) << "the first step down goes as far as the frame time says";
    std::vector<double> tries;   // when each step up came
    for (const Step& s : steps)
        if (s.to > 70) tries.push_back(s.at);
    ASSERT_GE(tries.size(), 2u);
    for (size_t i = 2; i < tries.size(); ++i)
        EXPECT_GT(tries[i] - tries[i - 1], 1.8 * (tries[i - 1] - tries[i - 2])) << "the waits between tries double";
    EXPECT_LE(steps.size(), 14u) << "two minutes see a handful of tries, not a pumping picture";
    EXPECT_LE(c.percent(), 80);
    EXPECT_GE(c.percent(), 70) << "a failed try goes back one step, not to the bottom";
}

TEST(RenderScale, AutoDropsMultisamplingBeforeTheScale) {
    RenderScaleController c;
    c.SetMultisampling(true);
    // Multisampling doubles this GPU's time: 16 ms becomes 32 ms at full size.
    const auto frames = [&c](float s) {
        const double gpu = 16.0 * s * s * (c.multisampled() ? 2.0 : 1.0);
        return Frame{std::ceil(gpu / (1000.0 / 60.0)) * (1000.0 / 60.0), gpu};
    };
    const auto steps = Feed(c, 20.0, frames);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0].to, 100) << "the first change keeps the scale";
    EXPECT_FALSE(c.multisampled());
    EXPECT_EQ(c.percent(), 80) << "and the scale follows what the GPU takes without it";
    EXPECT_EQ(steps.size(), 2u);
}

TEST(RenderScale, AFrameOfAFifthOfASecondIsEvidenceAndGoesStraightToTheSmallestScale) {
    RenderScaleController c;
    Feed(c, 10.0, Gpu(200.0));
    EXPECT_EQ(c.percent(), 50);
}

TEST(RenderScale, AFixedChoiceHoldsAndHitchesAreNotEvidence) {
    RenderScaleController fixed;
    fixed.SetChoice(75);
    EXPECT_FLOAT_EQ(fixed.scale(), 0.75f);
    EXPECT_TRUE(Feed(fixed, 10.0, Gpu(80.0)).empty());
    fixed.SetChoice(20);
    EXPECT_EQ(fixed.percent(), 50) << "kept to 50..100";

    RenderScaleController c;
    // Loading frames (0.4 s each) among fast ones never step the scale.
    int n = 0;
    const auto frames = [&n](float) { return ++n % 10 == 0 ? Frame{400.0, 300.0} : Frame{1000.0 / 60.0, 4.0}; };
    EXPECT_TRUE(Feed(c, 20.0, frames).empty());
    EXPECT_EQ(c.percent(), 100);
}

TEST(RenderScale, LongFramesThatKeepComingAreTheLoadAndStepDown) {
    // A device that takes 0.4 s for every multisampled frame at full size, as a phone's browser
    // drawing in software under load can: never a single frame under the hitch limit.
    RenderScaleController c;
    c.SetMultisampling(true);
    const auto frames = [&c](float s) {
        const double gpu = 200.0 * s * s * (c.multisampled() ? 2.0 : 1.0);
        return Frame{std::max(gpu, 1000.0 / 60.0), gpu};
    };
    const auto steps = Feed(c, 20.0, frames);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FALSE(c.multisampled());
    EXPECT_EQ(steps[1].to, 50);
    EXPECT_LT(steps[1].at, 5.0) << "the scale steps within seconds, not never";
}

// A GPU for which 4x multisampling costs `msaaFactor` times a plain frame, `fullMs` plain at 100 %.
std::function<Frame(float)> MultisampledGpu(const RenderScaleController& c, double fullMs, double msaaFactor) {
    return [&c, fullMs, msaaFactor](float s) {
        const double gpu = fullMs * s * s * (c.multisampled() ? msaaFactor : 1.0);
        return Frame{std::max(1000.0 / 60.0, std::ceil(gpu / (1000.0 / 60.0)) * (1000.0 / 60.0)), gpu};
    };
}

TEST(RenderScale, AStartResumesWhereAutoStoodAndStillClimbsWhenThereIsRoom) {
    // The device of AutoDropsMultisamplingBeforeTheScale, started again where it settled: no
    // multisampled frame at all, and not a single change of the picture.
    RenderScaleController settled;
    settled.SetMultisampling(true);
    settled.Resume({80, false});
    EXPECT_FALSE(settled.multisampled());
    EXPECT_EQ(settled.percent(), 80);
    bool everMultisampled = false;
    const auto frames = MultisampledGpu(settled, 16.0, 2.0);
    const auto steps = Feed(settled, 20.0, [&](float s) {
        everMultisampled = everMultisampled || settled.multisampled();
        return frames(s);
    });
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(everMultisampled);
    EXPECT_FALSE(settled.TakeMoved()) << "nothing to keep";

    // A standing from a smaller scale on a GPU that now has room climbs back as a fresh AUTO would.
    RenderScaleController low;
    low.Resume({50, false});
    Feed(low, 20.0, Gpu(6.0));
    EXPECT_EQ(low.percent(), 100);
    EXPECT_TRUE(low.TakeMoved());
    EXPECT_FALSE(low.TakeMoved()) << "once per change";

    // Multisampling is resumed only where the window has it; a fixed choice ignores the standing.
    RenderScaleController plainWindow;
    plainWindow.SetMultisampling(false);
    plainWindow.Resume({70, true});
    EXPECT_EQ(plainWindow.standing(), (Engine::RenderScaleStanding{70, false}));
    RenderScaleController fixed;
    fixed.SetChoice(75);
    fixed.Resume({50, false});
    EXPECT_EQ(fixed.percent(), 75);
}

TEST(RenderScale, MultisamplingComesBackOnceOnTheGpusWordOfRoom) {
    struct Case {
        double fullMs, msaaFactor;
        bool endsMultisampled;
        size_t changes;
    };
    // 4 ms plain: room for it, and it fits. 5 ms plain but 25 ms with it: it comes back, misses
    // the budget, goes again and stays off. 9 ms plain: no room, never tried.
    const Case cases[] = {{4.0, 2.0, true, 1}, {5.0, 5.0, false, 2}, {9.0, 2.0, false, 0}};
    for (const Case& k : cases) {
        RenderScaleController c;
        c.SetMultisampling(true);
        c.Resume({100, false});
        const auto steps = Feed(c, 30.0, MultisampledGpu(c, k.fullMs, k.msaaFactor));
        EXPECT_EQ(c.multisampled(), k.endsMultisampled) << k.fullMs << " ms";
        EXPECT_EQ(steps.size(), k.changes) << k.fullMs << " ms";
        EXPECT_EQ(c.percent(), 100) << k.fullMs << " ms";
    }
    // On the wall clock alone there is no word of room: it stays off.
    RenderScaleController wall;
    wall.SetMultisampling(true);
    wall.Resume({100, false});
    EXPECT_TRUE(Feed(wall, 30.0, [](float) { return Frame{1000.0 / 60.0, std::nullopt}; }).empty());
    EXPECT_FALSE(wall.multisampled());
}

TEST(RenderScale, TheStandingIsKeptInTheSaveAndABadOneIsIgnored) {
    const auto store = Engine::CreateMemoryPreferenceStore();
    EXPECT_FALSE(RenderScaleController::LoadStanding(*store)) << "a first start has none";
    for (const Engine::RenderScaleStanding standing : {Engine::RenderScaleStanding{60, false}, {100, true}}) {
        RenderScaleController::KeepStanding(*store, standing);
        EXPECT_EQ(RenderScaleController::LoadStanding(*store), standing);
    }
    for (const char* bad : {"", "m", "abc", "45", "75", "110", "80x", "-50", "1000m"}) {
        store->SetString(RenderScaleController::kStandingKey, bad);
        EXPECT_FALSE(RenderScaleController::LoadStanding(*store)) << '"' << bad << '"';
    }
    store->SetInt(RenderScaleController::kStandingKey, 80);
    EXPECT_FALSE(RenderScaleController::LoadStanding(*store)) << "a number where text belongs";
}

} // namespace
