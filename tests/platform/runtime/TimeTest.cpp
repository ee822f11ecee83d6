// The frame loop's clock: whole fixed steps owed by scaled time, time inside a fixed step,
// the time scale, unscaled time and the clamp on long frames.

#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

class ClockProbe : public Component {
public:
    std::vector<double> fixedTimes;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        fixedTimes.push_back(World::Current()->time());
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

TEST(Clock, FixedStepsAreOwedInWholeStepsFromScaledTime) {
    struct Case {
        double frame;
        int frames;
        double timeScale;
        size_t expectedSteps;
    };
    const Case cases[] = {
        {1.0 / 60.0, 60, 1.0, 50},   // 1 s at 60 fps: 50 steps of 0.02 s
        {0.02, 10, 1.0, 10},         // one step a frame, no drift at the boundary
        {0.1, 10, 1.0, 50},          // slow frames owe several steps
        {1.0 / 60.0, 60, 0.5, 25},
        {1.0 / 60.0, 60, 0.0, 0},    // paused: no fixed steps at all
    };
    for (const Case& c : cases) {
        TestWorld w;
        auto* probe = w->CreateGameObject("p")->AddComponent<ClockProbe>();
        w->SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
        EXPECT_EQ(probe->fixedTimes.size(), c.expectedSteps) << "frame " << c.frame << " scale " << c.timeScale;
        EXPECT_NEAR(w->time(), c.frame * c.frames * c.timeScale, 1e-9);
    }
}

TEST(Clock, InsideAFixedStepTimeIsThatStepsTime) {
    TestWorld w;
    auto* probe = w->CreateGameObject("p")->AddComponent<ClockProbe>();
    w.Frame(0.05);   // two steps owed: at 0.02 and 0.04
    ASSERT_EQ(probe->fixedTimes.size(), 2u);
    EXPECT_DOUBLE_EQ(probe->fixedTimes[0], 0.02);
    EXPECT_DOUBLE_EQ(probe->fixedTimes[1], 0.04);
    EXPECT_FLOAT_EQ(probe->fixedDeltas[0], 0.02f);
    ASSERT_EQ(probe->frameDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(probe->frameDeltas[0], 0.05f);
    EXPECT_DOUBLE_EQ(w->time(), 0.05);
}

TEST(Clock, TimeScaleStopsGameTimeButNotUnscaledTime) {
    TestWorld w;
    auto* probe = w->CreateGameObject("p")->AddComponent<ClockProbe>();
    w.Step(1.0);
    w->SetTimeScale(0);
    w.Step(2.0);
    EXPECT_NEAR(w->time(), 1.0, 1e-9);
    EXPECT_NEAR(w->unscaledTime(), 3.0, 1e-9);
    EXPECT_FLOAT_EQ(probe->frameDeltas.back(), 0.0f);
    EXPECT_GT(w->frameCount(), 170u) << "frames keep coming while paused";
    w->SetTimeScale(-1);
    EXPECT_EQ(w->timeScale(), 0.0);
}

TEST(Clock, ALongFrameCountsAsTheMaximumDelta) {
    TestWorld w;
    auto* probe = w->CreateGameObject("p")->AddComponent<ClockProbe>();
    w.Frame(5.0);
    EXPECT_NEAR(w->time(), w->maximumDeltaTime, 1e-9);
    EXPECT_EQ(probe->fixedTimes.size(), 16u);   // 0.333 s owes 16 whole steps
}

TEST(Clock, LogLinesAreStampedWithGameTime) {
    TestWorld w;
    w.Step(2.5);
    EXPECT_EQ(Debug::Stamp(LogLevel::Info, 2.5, "Level Complete"), "[    2.500] Level Complete");
    EXPECT_EQ(Debug::Stamp(LogLevel::Warning, 0, "x"), "[    0.000] warning: x");
}

} // namespace
