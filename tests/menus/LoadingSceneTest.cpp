// The loading screen's timed steps: the bar doubles from 0.1, only the last step sets 1.0 exactly,
// and the mission scene loads on the frame after it.

#include "menus/LoadingScene.h"
#include "monetization/AnalyticsManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Runs the loading screen in a bare world and follows its bar until the mission scene becomes
// active. Start builds the canvas, the bar and the component with a given step length, then runs
// one frame so that the screen's own start has happened before a test steps on. The load comes
// after ten steps, whatever their length: about 10 s with steps of one second and 5 s with steps
// of half a second.
struct Loading : ::testing::Test {
    Engine::Testing::TestWorld w;
    LoadingScene* loading = nullptr;
    Engine::Image* bar = nullptr;
    double started = 0.0;

    void Start(float step) {
        w->RegisterScene("GamePlay", [](Engine::World&) {});
        {
            Engine::World::BuildScope scope(w.world());
            w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
            Engine::GameObject* canvas = w->CreateGameObject("Canvas");
            canvas->AddComponent<Engine::Canvas>();
            bar = w->CreateGameObject("LoadingBar", &canvas->transform())->AddComponent<Engine::Image>();
            // The fill amount is what the screen moves, so the image is of the filled type and
            // begins empty.
            bar->type = Engine::ImageType::Filled;
            bar->SetFillAmount(0.0f);
            loading = w->CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
            loading->LoadingBar = bar;
            loading->timetoWait = step;
        }
        started = w->time();
        w.Frame();
    }
};

TEST_F(Loading, TheBarDoublesEachStepAndTheMissionLoadsOnTheFrameAfterTheLastOne) {
    Start(1.0f);
    EXPECT_TRUE(w.log().Contains("AnalyticsManager LogEvent LoadingScene_Start"));
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // The bar stops at full while the value behind it goes on doubling: the fifth step makes it
    // 1.6.
    const float fills[] = {0.1f, 0.2f, 0.4f, 0.8f, 1.0f};   // 1.6 and beyond show a full bar
    for (float expected : fills) {
        w.Step(1.0);
        EXPECT_FLOAT_EQ(bar->fillAmount(), expected) << "at " << w->time();
    }
    // 5 s and 4.9 s make 9.9 s, just before the tenth step; the 0.2 s below pass it.
    w.Step(4.9);
    EXPECT_EQ(w->activeScene(), "");
    // From 0.1 the doubling goes from 0.8 to 1.6 and so jumps over 1, which lets an exact 1 mark
    // the last step.
    EXPECT_NE(loading->value, 1.0f) << "doubling from 0.1 never gives exactly 1";
    w.Step(0.2);
    EXPECT_EQ(w->activeScene(), "GamePlay");
    EXPECT_TRUE(w.log().Contains("Agya"));
}

TEST_F(Loading, HalfSecondStepsLoadTheMissionAfterFiveSeconds) {
    Start(0.5f);
    // Ten steps of 0.5 s end at 5 s, with 4.95 s and 5.05 s on either side.
    w.Step(4.95);
    EXPECT_EQ(w->activeScene(), "");
    w.Step(0.1);
    EXPECT_EQ(w->activeScene(), "GamePlay");
}

TEST_F(Loading, AScreenLeftPausedStillAdvances) {
    // Stopped before the screen starts, as if it had been entered from a paused game. The load at
    // 10.1 s shows that no step was lost to the pause.
    w->SetTimeScale(0.0);
    Start(1.0f);
    EXPECT_EQ(w->timeScale(), 1.0);
    w.Step(10.1);
    EXPECT_EQ(w->activeScene(), "GamePlay");
}

} // namespace
