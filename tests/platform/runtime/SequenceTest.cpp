// Timed sequences: scaled-time waits, frame waits, pausing at time scale 0, stopping by name and
// handle, nesting, and ending with their component or object.

#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Coroutines that write down a label and the world's time at each point of interest, so a test can
// start one, step the world and compare the marks with what should have happened by then. `marks`
// and `times` grow together in Mark, so one index is the same event in both.
class Timeline : public Component {
public:
    std::vector<std::string> marks;
    std::vector<double> times;
    void Mark(std::string what) {
        marks.push_back(std::move(what));
        times.push_back(World::Current()->time());
    }

    Coroutine Countdown(int seconds) {
        Mark("begin");
        // Countdown(3) leaves begin, 2, 1, 0; a count of zero or less leaves just begin.
        while (seconds > 0) {
            co_await WaitForSeconds(1.0f);
            --seconds;
            Mark(std::to_string(seconds));
        }
    }
    Coroutine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await WaitForNextFrame();
            Mark("frame");
        }
    }
    Coroutine Step(std::string label, float seconds) {
        co_await WaitForSeconds(seconds);
        Mark(label);
    }
    Coroutine Nested() {
        Mark("outer");
        // Each Step is awaited to its end before the next is made, so the two half seconds add up
        // instead of overlapping.
        co_await Step("inner-1", 0.5f);
        co_await Step("inner-2", 0.5f);
        Mark("outer-done");
    }
    Coroutine RealTime() {
        co_await WaitForSecondsRealtime(1.0f);
        Mark("real");
    }
    Coroutine DeactivateSelf() {
        co_await WaitForSeconds(0.1f);
        gameObject().SetActive(false);
        Mark("after-deactivate");   // runs on to its next wait, then ends
        co_await WaitForSeconds(0.1f);
        Mark("never");
    }
};

// Starts a wait from its first fixed step and notes the time the step stands for.
class FixedStarter : public Timeline {
public:
    float wait = 0.1f;
    std::optional<double> startedAt;
    void FixedUpdate() override {
        // `startedAt` doubles as the flag that the wait has been started, so later fixed steps
        // start no second one.
        if (startedAt) return;
        startedAt = World::Current()->time();
        StartCoroutine(Step("woke", wait), "FromFixedStep");
    }
};

struct Sequences : ::testing::Test {
    TestWorld w;
    Timeline* t = nullptr;
    void SetUp() override { t = w->CreateGameObject("timeline")->AddComponent<Timeline>(); }
};

TEST_F(Sequences, RunAtOnceToTheFirstWaitThenResumeInScaledTime) {
    t->StartCoroutine(t->Countdown(3), "Countdown");
    EXPECT_EQ(t->marks, (std::vector<std::string>{"begin"})) << "runs synchronously up to its first wait";
    w.Step(0.99);
    EXPECT_EQ(t->marks.size(), 1u);
    w.Step(0.02);
    EXPECT_EQ(t->marks.back(), "2");
    w.Step(2.1);   // each wait counts from the frame it resumed in, so the marks drift by up to a frame
    EXPECT_EQ(t->marks, (std::vector<std::string>{"begin", "2", "1", "0"}));
    EXPECT_EQ(w->sequences().runningCount(), 0u);
}

// The step stands for 0.02 s, so a 0.1 s wait is due at 0.12 s. Counted from the frame before, at
// 1/60 s, it would be over at 0.1167 s, which the lower bound rejects.
TEST_F(Sequences, AWaitStartedInAFixedStepCountsFromThatStepsTime) {
    auto* starter = w->CreateGameObject("starter")->AddComponent<FixedStarter>();
    w.Frame();   // 1/60 s: short of the first 0.02 s step
    w.Frame();   // the first step, inside a frame that ends at 2/60 s
    ASSERT_TRUE(starter->startedAt);
    EXPECT_NEAR(*starter->startedAt, 0.02, 1e-9);
    w.Step(0.2);
    ASSERT_EQ(starter->marks, std::vector<std::string>{"woke"});
    EXPECT_GE(starter->times[0], *starter->startedAt + starter->wait - 1e-6) << "resumed before its wait was over";
    EXPECT_LT(starter->times[0], *starter->startedAt + starter->wait + TestWorld::kFrame);
}

TEST_F(Sequences, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    t->StartCoroutine(t->Countdown(1));
    t->StartCoroutine(t->RealTime());
    w->SetTimeScale(0);
    w.Step(5.0);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"begin", "real"}));
    w->SetTimeScale(0.5);
    // At half speed 1.9 s is 0.95 s of game time, short of the wait; 0.2 s more makes it 1.05 s.
    w.Step(1.9);
    EXPECT_EQ(t->marks.size(), 2u);
    w.Step(0.2);
    EXPECT_EQ(t->marks.back(), "0");
}

TEST_F(Sequences, FrameWaitsResumeOncePerFrame) {
    t->StartCoroutine(t->Frames(3));
    w.Frame();
    EXPECT_EQ(t->marks.size(), 1u);
    // Five more frames, but just two waits are left: 1 + 2 = 3 marks.
    w.Frames(5);
    EXPECT_EQ(t->marks.size(), 3u);
}

TEST_F(Sequences, AZeroWaitStillWaitsAFrame) {
    t->StartCoroutine(t->Step("zero", 0.0f));
    EXPECT_TRUE(t->marks.empty());
    w.Frame();
    EXPECT_EQ(t->marks, (std::vector<std::string>{"zero"}));
}

TEST_F(Sequences, NestedRoutinesRunInOrder) {
    t->StartCoroutine(t->Nested());
    w.Step(0.55);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"outer", "inner-1"}));
    w.Step(0.5);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"outer", "inner-1", "inner-2", "outer-done"}));
}

TEST_F(Sequences, StopByNameAndByHandle) {
    t->StartCoroutine(t->Step("a", 1.0f), "A");
    t->StartCoroutine(t->Step("a2", 1.0f), "A");
    const CoroutineHandle b = t->StartCoroutine(t->Step("b", 1.0f), "B");
    t->StartCoroutine(t->Step("c", 1.0f), "C");
    // The name ends both sequences started as "A", the handle ends one; "c" is left alone to show
    // that the others would have finished in this time.
    t->StopCoroutine("A");
    t->StopCoroutine(b);
    w.Step(1.1);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"c"}));
}

TEST_F(Sequences, EndWithTheirObjectButNotWithADisabledComponent) {
    t->StartCoroutine(t->Countdown(5));
    t->SetEnabled(false);
    w.Step(1.05);
    EXPECT_EQ(t->marks.back(), "4") << "disabling a component leaves its sequences running";
    // Activating the object again does not bring the sequence back: a live countdown would have
    // gone below 4 in the next 3 s.
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    w.Step(3.0);
    EXPECT_EQ(t->marks.back(), "4") << "deactivating the object ended them";
    EXPECT_EQ(w->sequences().runningCount(), 0u);
}

// The object goes inactive while the coroutine's own body is executing, so the body must be able
// to run on. One second is far past its second wait, so "never" would have shown up by then.
TEST_F(Sequences, ASequenceThatDeactivatesItsOwnObjectEndsSafely) {
    t->StartCoroutine(t->DeactivateSelf());
    w.Step(1.0);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(w->sequences().runningCount(), 0u);
}

TEST_F(Sequences, EndWhenTheComponentIsDestroyed) {
    t->StartCoroutine(t->Countdown(5));
    Object::Destroy(t);
    // Countdown(5) needs five seconds, so an empty count after three comes from the destruction
    // and not from the sequence finishing.
    w.Step(3.0);
    EXPECT_EQ(w->sequences().runningCount(), 0u);
}

TEST_F(Sequences, CannotStartOnAnInactiveObject) {
    t->gameObject().SetActive(false);
    // The returned handle tests false. Calling Countdown only makes the coroutine: its body has
    // not reached "begin" when the start is refused.
    EXPECT_FALSE(t->StartCoroutine(t->Countdown(1)));
    EXPECT_TRUE(t->marks.empty());
    EXPECT_TRUE(w.log().Contains("couldn't be started"));
}

} // namespace
