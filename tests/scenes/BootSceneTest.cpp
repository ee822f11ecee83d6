/*
 * Starts the real Boot scene in a test world and steps game time to follow the splash into the
 * main menu. It then loads Boot a second time to see that the singletons carried across scenes are
 * neither replaced nor doubled.
 */
#include "app/GameScenes.h"
#include "core/DontDestroyOnLoad.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "core/SplashScene.h"
#include "platform/runtime/MainThreadDispatcher.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

struct BootSceneTest : ::testing::Test {
    Engine::Testing::TestWorld w;
    void SetUp() override {
        DontDestroyOnLoad::created = false;   // each test is a new run
        // Scenes are loaded by name, so they must be registered before the load below.
        RegisterGameScenes(w.world());
        ASSERT_TRUE(w->LoadSceneNow(kFirstScene));
    }
};

TEST_F(BootSceneTest, SplashLoadsTheMainMenuAfterFiveSecondsOfGameTime) {
    w.Frame();
    EXPECT_TRUE(w->application().activityIndicatorShown());
    w.Step(4.9);
    EXPECT_EQ(w->activeScene(), "Boot");
    w->SetTimeScale(0.0);   // the wait is in game time: a paused game keeps the splash up
    // Counted as game time, this second would bring the wait to 5.9 s and end the splash.
    w.Step(1.0);
    EXPECT_EQ(w->activeScene(), "Boot");
    w->SetTimeScale(1.0);
    // 4.9 + 0.08 = 4.98 s, still short of five; the next 0.05 makes 5.03.
    w.Step(0.08);
    EXPECT_EQ(w->activeScene(), "Boot");
    w.Step(0.05);
    EXPECT_EQ(w->activeScene(), "MainMenu");
    EXPECT_GE(w->time(), 5.0);
    EXPECT_EQ(w->FindObjectOfType<SplashScene>(), nullptr);
}

TEST_F(BootSceneTest, PersistentSingletonsAreReadyInTheMainMenuAndAreNotBuiltTwice) {
    w.Step(5.1);
    ASSERT_EQ(w->activeScene(), "MainMenu");
    PropertyManager* manager = PropertyManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->PropertyService(), nullptr);
    ASSERT_NE(Preferences::Instance(), nullptr);
    EXPECT_EQ(Preferences::Instance()->Bullets(), 1000);

    bool ran = false;
    Engine::MainThreadDispatcher::Enqueue([&] { ran = true; });
    w.Frame();
    EXPECT_TRUE(ran);

    // Deleted before Boot is loaded again, so finding it afterwards would mean that the reload had
    // written it anew.
    w->preferences().DeleteKey("NextShowingAdsDateTime");
    w->LoadScene(kFirstScene);
    w.Frames(3);
    // The same address shows that the first instance survived; the counts below show that no
    // duplicate stayed beside it.
    EXPECT_EQ(PropertyManager::Instance(), manager);
    EXPECT_EQ(w->FindObjectsOfType<PropertyManager>().size(), 1u);
    EXPECT_EQ(w->FindObjectsOfType<Preferences>().size(), 1u);
    EXPECT_EQ(w->FindObjectsOfType<Engine::MainThreadDispatcher>().size(), 1u);
    EXPECT_FALSE(w->preferences().HasKey("NextShowingAdsDateTime"));
}

} // namespace
