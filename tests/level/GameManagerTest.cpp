// The mission's game flow: outcomes and their panels, unlocking, Next and its per-level keys,
// Replay, pause on focus loss, the settings and the rewarded-advert offers.

#include <gtest/gtest.h>

#include "MissionRig.h"
#include "monetization/Extensions.h"
#include "platform/audio/AudioListener.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

using Engine::GameObject;
using Engine::Testing::MissionRig;

// Counts how often the event for a possible interstitial has been logged so far. The number means
// little alone, so a test reads it before and after an outcome and compares.
int Interstitials(MissionRig& m) {
    return m.log().Count("LogEvent " + Extensions::ToName(AnalyticsManager::Events::CanShowInterstitialAd));
}

TEST(GameManager, CompletingTheNewestLevelUnlocksTheNextAndAnOlderOneNothing) {
    // Each row holds the level played, the highest level unlocked before the win and the one
    // expected after it. Winning 5 with 7 unlocked leaves 7, winning 7 moves it to 8, and 24 has
    // no level above it to open.
    const struct { int level, unlocked, after; } cases[] = {{5, 7, 7}, {7, 7, 8}, {1, 1, 2}, {24, 24, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MissionRig m;
        // Both values have to be in the profile before Build(), whose first frame already sets the
        // level up from them.
        m.profile->SetLevel(c.level);
        m.profile->SetLevelUnlock(c.unlocked);
        m.Build();
        // The argument tells a skip (true) from a mission that was really won (false).
        m.flow->LevelComplete(false);
        m.Frame();
        EXPECT_EQ(m.profile->LevelUnlock(), c.after);
        EXPECT_TRUE(m.pnLevelComplete->activeSelf());
        EXPECT_FALSE(m.pnGamePlay->activeSelf());
        EXPECT_TRUE(m.resultObjects->activeSelf());
        EXPECT_TRUE(m.adsObjects->activeSelf());
        // After level 24 there is nothing to go on to, so the Next button goes away and GameComp
        // takes the place of levelComp inside the complete panel.
        const bool last = c.level == 24;
        EXPECT_EQ(m.nextButton->activeSelf(), !last);
        EXPECT_EQ(m.GameComp->activeSelf(), last);
        EXPECT_EQ(m.levelComp->activeSelf(), !last);
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the scene runs on behind the panel";
    }
}

// One rig at a time: the persistent singletons of a second world would retire themselves.
TEST(GameManager, TheFirstOutcomeDecidesThePanelAndLaterOnesChangeAndLogNothing) {
    {
        MissionRig m;
        m.profile->SetLevel(3);
        m.Build();
        m.flow->LevelComplete(false);
        // A second of play lets the win settle, so the three calls that follow arrive as late
        // outcomes and not as rivals within the same frame.
        m.Step(1.0);
        m.flow->GameOver();
        m.flow->Lose(LossReason::ShotDown);
        m.flow->LevelComplete(false);
        m.Frame();
        EXPECT_TRUE(m.pnLevelComplete->activeSelf());
        EXPECT_FALSE(m.pnGameOver->activeSelf());
        // GameOver() and Lose() must leave no trace in the state either: isOver stays false and no
        // reason is recorded, though both were called.
        EXPECT_FALSE(m.flow->isOver);
        EXPECT_EQ(m.flow->lossReason, LossReason::None);
        EXPECT_EQ(m.log().Count("GameManager_GameOver_3"), 0) << "one mission, one outcome for analytics";
        // LevelComplete(false) was called twice, so a count of one shows that the repeat was
        // dropped before it logged anything.
        EXPECT_EQ(m.log().Count("GameManager_LevelComplete_3"), 1);
        EXPECT_EQ(m.log().Count("Level Complete Fun"), 1);
    }
    // The mirror case, with the loss first. The stored level is left untouched here, so the logged
    // names end in 1.
    MissionRig lost;
    lost.Build();
    lost.flow->GameOver();
    // With false the call is ignored after a loss. The same call with true gets through, because a
    // skip may still turn a loss into a completed mission, as the skip test further down shows.
    lost.flow->LevelComplete(false);
    lost.Step(3.0);
    EXPECT_TRUE(lost.pnGameOver->activeSelf());
    EXPECT_FALSE(lost.pnLevelComplete->activeSelf());
    EXPECT_EQ(lost.profile->LevelUnlock(), 1) << "a lost mission unlocks nothing";
    EXPECT_EQ(lost.log().Count("GameManager_LevelComplete_1"), 0);
    EXPECT_EQ(lost.log().Count("GameManager_GameOver_1"), 1);
}

TEST(GameManager, TheGameOverPanelSaysWhyTheMissionWasLost) {
    const struct {
        LossReason reason;
        const char* line;
    } cases[] = {{LossReason::ShotDown, "Your jet was shot down"},
                 {LossReason::Crashed, "Your jet crashed into the ground"},
                 {LossReason::TimeUp, "Time ran out"}};
    for (const auto& c : cases) {
        MissionRig m;
        // The rig does not wire a reason text by itself. The callback runs when pnGameOver already
        // exists but before the flow wakes, so the text can be placed under that panel in time.
        m.Build(3, 120, [](MissionRig& r) { r.flow->lossReasonText = r.TextOn("LossReason", r.pnGameOver); });
        m.flow->Lose(c.reason);
        // In the ShotDown and TimeUp rows this would swap the reason if the first one did not
        // hold; in the Crashed row it merely repeats it.
        m.flow->Lose(LossReason::Crashed);   // a later loss changes nothing
        m.Frame();
        EXPECT_EQ(m.flow->lossReason, c.reason);
        EXPECT_EQ(m.flow->lossReasonText.get()->text, c.line);
        EXPECT_TRUE(m.log().Contains(std::string("Mission lost: ") + c.line));
    }
    // The player's own targets are named by the mission data, one or one of several.
    EXPECT_EQ(GameManager::OwnTargetLostText("fuel depot", false), "The fuel depot was destroyed");
    // The flag says whether the target is one of several: true puts the name in the plural
    // ("hangar" gives "hangars"), false keeps it as the data spells it.
    EXPECT_EQ(GameManager::OwnTargetLostText("hangar", true), "One of the hangars was destroyed");
    // Here the name opens the sentence, so its first letter is raised as well: "hangar" becomes
    // "Hangars" and "fuel tanker" becomes "Fuel tanker".
    EXPECT_EQ(GameManager::UnderAttackText("hangar", true), "Hangars under attack");
    EXPECT_EQ(GameManager::UnderAttackText("fuel tanker", false), "Fuel tanker under attack");
}

// The skip is offered where it acts: in play (the pause panel) and on the game-over panel, where it
// completes the mission as the pause panel's does; the complete panel has nothing left to skip.
TEST(GameManager, ASkipIsOfferedOnlyWhereItActsAndAfterALossCompletesTheMission) {
    // Filled in by the callback during Build(). Both rigs share the callback, so after the second
    // Build() the pointer refers to the second rig's button and the first one's must no longer be
    // used.
    GameObject* skip = nullptr;
    const auto withSkip = [&skip](MissionRig& r) {
        skip = r.Object("LevelSkip", true, r.adsObjects);
        r.flow->levelSkipButton = skip;
    };
    {
        MissionRig m;
        m.Build(3, 120, withSkip);
        m.flow->GameOver();
        m.Frame();
        // The button itself is created active, so activeSelf() would prove nothing. What counts is
        // that the loss switched on its parent, the adverts group.
        EXPECT_TRUE(skip->activeInHierarchy());
        m.flow->LevelComplete(true);   // the skip's advert watched
        m.Frame();
        EXPECT_TRUE(m.pnLevelComplete->activeSelf());
        EXPECT_FALSE(m.pnGameOver->activeSelf());
        // A skip after a loss unlocks just as a win does: the mission was level 1, so level 2
        // opens.
        EXPECT_EQ(m.profile->LevelUnlock(), 2);
        // Now the button's own switch is read, since the adverts group around it is also shown
        // with the complete panel and would not hide it.
        EXPECT_FALSE(skip->activeSelf()) << "no second skip on MISSION COMPLETE";
        EXPECT_TRUE(m.log().Contains("GameManager_LevelComplete_1"));
    }
    // From the pause panel: the complete panel takes its place, and the game runs again behind it.
    MissionRig paused;
    paused.Build(3, 120, withSkip);
    paused.flow->btn_pause();
    paused.flow->LevelComplete(true);
    paused.Frame();
    EXPECT_TRUE(paused.pnLevelComplete->activeSelf());
    EXPECT_FALSE(paused.pnPause->activeSelf());
    // Pausing had set the time scale to 0, so a value of 1 means that completing the mission undid
    // the pause as well as swapping the panels.
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(skip->activeSelf());
}

TEST(GameManager, AfterAnOutcomeAFocusLossChangesNothingOnScreen) {
    for (bool won : {true, false}) {
        MissionRig m;
        m.Build();
        if (won) m.flow->LevelComplete(false);
        else m.flow->GameOver();
        m.Frame();
        // During play this same notification opens the pause panel and stops time. Once an outcome
        // stands it must do neither, and must not log a pause.
        m.rig.w->NotifyApplicationPause(true);
        m.Frame();
        EXPECT_FALSE(m.pnPause->activeSelf()) << won;
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(m.log().Contains("GameManager_btn_pause_"));
    }
}

// A win is kept without Next: the key Next would write for the next level of the second and third
// groups is written when the mission completes (the first mission of each group is always open).
TEST(GameManager, CompletingAMissionOpensTheNextOneOfItsGroupWithoutNext) {
    // Each row is the level completed and the key expected to be written, or null for none. Level
    // 9 writes "level10", while 8 and 16 end their groups and write nothing, as does level 1 from
    // the first group.
    const struct {
        int level;
        const char* key;
    } cases[] = {{1, nullptr}, {8, nullptr}, {9, "level10"}, {15, "level16"}, {16, nullptr}, {17, "level18"}, {23, "level24"}, {24, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MissionRig m;
        m.profile->SetLevel(c.level);
        m.Build();
        m.flow->LevelComplete(c.level % 2 == 0);   // won, or skipped
        m.Frame();
        // The whole range is scanned, so a key written for a wrong level fails too. The null test
        // comes first in the condition because a string must not be compared with a null pointer.
        for (int level = 10; level <= 24; ++level) {
            const std::string key = "level" + std::to_string(level);
            EXPECT_EQ(Engine::PlayerPrefs::GetInt(key, 0) == 1, c.key && key == c.key) << key;
        }
        // Completing opens the next mission but does not move on to it; the stored level changes
        // when Next is pressed.
        EXPECT_EQ(m.profile->Level(), c.level) << "Replay still replays this mission";
    }
}

TEST(GameManager, ASkippedLevelShowsNoInterstitialAndTwoSecondsAfterTheResultAllSoundStops) {
    int before = 0;
    {
        MissionRig skipped;
        skipped.Build();
        // Starting a mission may log the event by itself, so the count is taken after Build() and
        // the outcome is measured against it.
        before = Interstitials(skipped);
        skipped.flow->LevelComplete(true);
        skipped.Frame();
        EXPECT_EQ(Interstitials(skipped), before);
    }

    MissionRig won;
    won.Build();
    won.flow->LevelComplete(false);
    won.Frame();
    // The baseline from the first rig serves here too, because both rigs are built in the same way
    // up to their outcome.
    EXPECT_EQ(Interstitials(won), before + 1);
    // The two steps straddle the limit: after 1.9 seconds the sound still runs, and 0.2 more takes
    // the time past two seconds.
    won.Step(1.9);
    EXPECT_FALSE(Engine::AudioListener::pause());
    won.Step(0.2);
    EXPECT_TRUE(Engine::AudioListener::pause());
}

TEST(GameManager, NextStoresTheNextLevelAndWritesTheGroupKeysOnly) {
    const struct {
        int from;
        const char* key;  // written, or null
    } cases[] = {{8, nullptr}, {9, "level10"}, {15, "level16"}, {16, nullptr}, {17, "level18"}, {23, "level24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        MissionRig m;
        // Next loads this scene, so the name has to be registered. An empty builder is enough,
        // since the test looks no further than the log line of the load.
        m.rig.w->RegisterScene("GamePlay", [](Engine::World&) {});
        m.profile->SetLevel(c.from);
        m.Build();
        // Next is pressed without completing the mission first, so the keys found below come from
        // Next itself.
        m.flow->btn_Next();
        EXPECT_EQ(m.profile->Level(), c.from + 1);
        EXPECT_TRUE(m.log().Contains(fmt::format("GameManager_btn_Next_{}", c.from + 1)));
        for (int level = 10; level <= 24; ++level) {
            const std::string key = "level" + std::to_string(level);
            // HasKey() is stricter than reading a value: for the other levels the key must not
            // exist at all, not even holding 0.
            EXPECT_EQ(Engine::PlayerPrefs::HasKey(key), c.key && key == c.key) << key;
        }
        // The level is stored at once, but the scene change takes effect in the following frame.
        m.Frame();
        EXPECT_TRUE(m.log().Contains("Scene 'GamePlay' loaded"));
    }
    {
        MissionRig last;
        last.profile->SetLevel(24);
        last.Build();
        last.flow->btn_Next();
        EXPECT_EQ(last.profile->Level(), 24) << "stays at the last level";
    }
}

TEST(GameManager, ReplayGoesThroughTheLoadingScreenOrSaysItCannot) {
    {
        MissionRig m;
        // With no loading scene registered, Replay falls back to loading the mission scene
        // directly and says so in the log.
        m.rig.w->RegisterScene("GamePlay", [](Engine::World&) {});
        m.Build();
        m.flow->btn_Replay();
        m.Frame();
        EXPECT_TRUE(m.log().Contains("no \"LoadingScene\" yet"));
        EXPECT_TRUE(m.log().Contains("Scene 'GamePlay' loaded"));
    }

    MissionRig withLoading;
    withLoading.rig.w->RegisterScene("LoadingScene", [](Engine::World&) {});
    withLoading.Build();
    withLoading.flow->btn_Replay();
    withLoading.Frame();
    EXPECT_TRUE(withLoading.log().Contains("Scene 'LoadingScene' loaded"));
}

TEST(GameManager, LeavingTheAppPausesUnlessARewardedVideoIsShowing) {
    MissionRig m;
    m.rig.SetOnline(true);
    m.Build();
    // Without this wait no video would be ready, and the offer would end in the notice for missing
    // adverts instead of a video.
    m.Step(1.5);  // adverts load
    m.flow->WatchAddforBullets();
    // An accepted offer leaves its flag at 1 while the video is on screen; a refused one leaves it
    // at 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsController::kGiveBullets), 1);
    m.rig.w->NotifyApplicationPause(true);
    m.Frame();
    EXPECT_FALSE(m.pnPause->activeSelf()) << "the video took the focus";
    // The exemption covers a single loss of focus. After the player has come back, leaving again
    // pauses the mission as usual.
    m.rig.w->NotifyApplicationPause(false);
    m.rig.w->NotifyApplicationPause(true);
    m.Frame();
    EXPECT_TRUE(m.pnPause->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(m.log().Contains("GameManager_btn_pause_1"));
}

// The simulated advert is drawn inside the game and takes no focus: once it has closed, the next
// focus loss is the player's and pauses the mission.
TEST(GameManager, AfterAWatchedAdvertTheFirstFocusLossPausesTheMission) {
    MissionRig m;
    m.rig.SetOnline(true);
    m.Build();
    m.Step(1.5);  // adverts load
    m.flow->WatchAddforCoin();
    // Runs until the reward is logged, with 3600 frames as the limit so that a reward that never
    // arrives fails the assertion below instead of hanging the test.
    for (int i = 0; i < 60 * 60 && !m.log().Contains("RewardedCoins"); ++i) m.Frame();
    ASSERT_TRUE(m.log().Contains("RewardedCoins"));
    m.rig.w->NotifyApplicationPause(true);
    m.Frame();
    EXPECT_TRUE(m.pnPause->activeSelf());
    EXPECT_TRUE(m.log().Contains("GameManager_btn_pause_1"));
}

TEST(GameManager, ClosingSettingsOrTheExitPromptOverThePausePanelKeepsTheGameStopped) {
    MissionRig m;
    m.Build();
    m.flow->btn_pause();
    m.flow->SettingOn();
    // Closing the settings during play would start time again. Here the pause panel is still open
    // beneath them, so the time scale has to stay at 0.
    m.flow->SetingBack();
    EXPECT_TRUE(m.pnPause->activeSelf());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the jet must not fly on under the pause panel";
    m.flow->SettingOn();
    m.flow->ExitPanelOn();
    // Three panels are stacked at this point. Time may run again when the last of them has closed,
    // so refusing to exit does not restart it.
    m.flow->ExitNo();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the settings panel is still open";
    m.flow->SetingBack();
    m.flow->btn_resume();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    m.flow->ExitPanelOn();
    m.flow->ExitNo();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "back to play";
}

TEST(GameManager, AnAdvertOfferWithoutNetworkOrVideoShowsItsNoticeAndLeavesNoFlag) {
    {
        MissionRig offline;
        offline.rig.SetOnline(false);
        offline.Build();
        offline.flow->WatchAddforMissiles();
        EXPECT_TRUE(offline.noInternet->activeSelf());
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsController::kTransferMissiles), 0);
    }

    MissionRig unloaded;  // online, but nothing has loaded yet
    unloaded.rig.SetOnline(true);
    unloaded.Build();
    // No time has passed since Build(), so the device is online but has no video to show. That
    // gives a different notice from the offline case above.
    unloaded.flow->LevelSkip();
    EXPECT_TRUE(unloaded.noAds->activeSelf());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsController::kSkipLevel), 0);
    unloaded.flow->BackFromAdsPanel();
    EXPECT_FALSE(unloaded.noAds->activeSelf());
}

TEST(GameManager, AFreshInstallStartsSilentWithoutTiltAndTheSettingsAreStored) {
    MissionRig m;
    m.Build();
    // The rig creates the music object switched on, so finding it off shows that the flow applied
    // the stored setting when it started.
    EXPECT_FALSE(m.music->activeSelf());
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(m.musicOff->color, GameManager::kShownColour);
    EXPECT_EQ(m.musicOn->color, GameManager::kDimmedColour);
    EXPECT_EQ(m.gyroOff->color, GameManager::kShownColour);
    EXPECT_FALSE(GameManager::gyroSettings);
    // Comparing addresses, not values, proves that both names refer to one variable, so a change
    // through either class reaches the other.
    EXPECT_EQ(&GameManager::gyroSettings, &PlayerController::gyroSettings) << "one flag, read by the controls";

    m.flow->SoundOn();
    m.flow->GyroOn();
    m.flow->ChangeSensitivity(1.75f);
    EXPECT_TRUE(m.music->activeSelf());
    EXPECT_EQ(m.musicOn->color, GameManager::kShownColour);
    EXPECT_TRUE(GameManager::gyroSettings);
    auto* store = PropertyManager::Instance()->PropertyService();
    using Key = Services::Property::IPropertyService::Key;
    // The fallbacks passed to these reads differ from the expected values, so a setting that was
    // never stored cannot pass by accident.
    EXPECT_TRUE(store->GetBool(Key::SoundEnabled, false));
    EXPECT_TRUE(store->GetBool(Key::GyroEnabled, false));
    EXPECT_EQ(store->GetFloat(Key::Sensitivity, 0), 1.75f);

    m.flow->SettingOn();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    m.flow->SetingBack();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(m.settingPanel->activeSelf());
    m.flow->ExitPanelOn();
    EXPECT_TRUE(m.exitPanel->activeSelf());
    m.flow->ExitNo();
    EXPECT_FALSE(m.exitPanel->activeSelf());
    EXPECT_FALSE(m.rig.w->application().quitRequested());
    m.flow->ExitYes();
    EXPECT_TRUE(m.rig.w->application().quitRequested());
    // The flag is static and outlives the rig, so it is put back for the tests that run after this
    // one.
    PlayerController::gyroSettings = true;  // as the process started
}

}  // namespace
