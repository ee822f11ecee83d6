// How often a real-time run draws, from what the game is doing.

#include "app/FramePace.h"

#include "platform/runtime/Application.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using Rate = FramePace::Rate;

TEST(FramePace, FullInFlightLowInMenusAndAfterInputStillWhenTheGameStandsStill) {
    Engine::Testing::TestWorld w;
    FramePace pace;
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Low) << "a menu: the game asks for no awake screen";
    w->application().KeepScreenAwake(true);
    EXPECT_EQ(pace.Next(w.world()), Rate::Full) << "flying";

    w->SetTimeScale(0.0);   // the pause panel
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Still) << "the game asks for the screen but stands still";
    w->application().KeepScreenAwake(false);
    EXPECT_EQ(pace.Next(w.world()), Rate::Still);

    // A tap on the pause panel: its buttons answer at the low rate for a moment, then all is still.
    w.input().TouchDown(0, {100, 100});
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Low);
    w.input().TouchUp(0);
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Low);
    w.Step(FramePace::kInputLinger + 0.1);
    EXPECT_EQ(pace.Next(w.world()), Rate::Still);

    w->SetTimeScale(1.0);
    w->application().KeepScreenAwake(true);
    w->NotifyApplicationPause(true);   // the window or page in the background
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Still);
    w->NotifyApplicationPause(false);
    w.Frame();
    EXPECT_EQ(pace.Next(w.world()), Rate::Full);
}
