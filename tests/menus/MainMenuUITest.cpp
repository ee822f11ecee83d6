// The main menu through its real scene: visits, the jet browser, the mission-group play button, the
// settings, the rewarded offers, the store pages and every control's binding.

#include "menus/MainMenuUI.h"
#include "monetization/AdsController.h"
#include "platform/audio/AudioListener.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/runtime/ObjectPaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/property/SettingRange.h"
#include "menus/MenuRig.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using Engine::Color;
using MenuTesting::Active;
using Key = Services::Property::IPropertyService::Key;

// Drives the real main-menu scene through its buttons and handlers and checks panels, stored
// settings, offers and scene changes. SetUp makes the first visit, so each test begins with one
// already counted. Settings and progress are written to the profile or the store and then seen
// through another Visit, because the menu reads them when its scene starts. Timed changes are
// checked shortly before and shortly after they are due.
struct MainMenu : ::testing::Test {
    MenuTesting::MenuRig m;
    MainMenuUI* menu = nullptr;

    void SetUp() override { Visit(); }
    // Enters the scene again and looks the menu up anew: the old one goes with its scene, so a
    // pointer taken from it before a visit must not be used afterwards.
    void Visit() {
        m.Enter("MainMenu");
        menu = Engine::Object::FindObjectOfType<MainMenuUI>();
        ASSERT_NE(menu, nullptr);
    }
    // Which jet's objects show: 0 when none or more than one does.
    int JetShown() const {
        const Engine::Ref<Engine::GameObject>* planes[] = {&menu->Plane1, &menu->Plane2, &menu->Plane3};
        const Engine::Ref<Engine::GameObject>* holes[] = {&menu->BlackHole1, &menu->BlackHole2, &menu->BlackHole3};
        const Engine::Ref<Engine::GameObject>* infos[] = {&menu->InfoPanel1, &menu->InfoPanel2, &menu->InfoPanel3};
        // 0 means none so far, 1 to 3 the one jet found, and -1 more than one. A third visible jet
        // leaves it at -1, because any value but 0 leads there.
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            const bool plane = (*planes[i])->activeSelf(), hole = (*holes[i])->activeSelf(), info = (*infos[i])->activeSelf();
            // A jet counts only when its plane, black hole and info panel agree; one of them out
            // of step makes the whole answer 0.
            if (plane != hole || plane != info) return 0;
            if (plane) shown = shown ? -1 : i + 1;
        }
        return shown < 0 ? 0 : shown;
    }
};

TEST_F(MainMenu, EveryVisitCountsAndTheEighthWritesTheRateUsLine) {
    EXPECT_EQ(m.profile().RateUs(), 2);   // the default 1 plus the first visit
    EXPECT_EQ(m.store().GetInt(Key::RateUs, 0), 2);
    EXPECT_FALSE(m.log().Contains("in rateus"));
    // The visit in SetUp left the count at 2, so six more bring it to 8.
    for (int visit = 3; visit <= 8; ++visit) Visit();
    EXPECT_EQ(m.profile().RateUs(), 8);
    EXPECT_EQ(m.log().Count("in rateus"), 1);
}

TEST_F(MainMenu, TheJetBrowserClampsAtBothEnds) {
    m.Press("Jets");
    ASSERT_TRUE(Active(menu->JetSelection));
    EXPECT_FALSE(Active(menu->MainMenuPanel));
    EXPECT_EQ(JetShown(), 1);
    std::vector<int> shown;
    // Three presses from jet 1 give 2, 3 and 3: the last one meets the upper end and must not wrap
    // round to jet 1.
    for (int i = 0; i < 3; ++i) {
        m.Press("NextJet");
        shown.push_back(JetShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 3}));
    // From 3, five steps back make -2, which is raised to 1.
    menu->BackwardPlaneCheck(5);
    EXPECT_EQ(MainMenuUI::numbers, 1);
    EXPECT_EQ(JetShown(), 1);
    EXPECT_EQ(m.log().Lines().back(), "-2");   // the unclamped count is logged before clamping
}

TEST_F(MainMenu, TheBrowsedJetIsKeptForTheRunButTheRebuiltMenuShowsJetOne) {
    // Two steps from jet 1 lead to jet 3. The number is static, so it survives the rebuilt scene
    // while the panels do not.
    menu->ForwarePlaneCheck(1);
    menu->ForwarePlaneCheck(1);
    Visit();
    EXPECT_EQ(MainMenuUI::numbers, 3);
    EXPECT_EQ(JetShown(), 1);
    // Steps on from the kept 3 and not from the jet on show: 4 is cut back to 3, and the panels
    // now agree with the number.
    menu->ForwarePlaneCheck(1);
    EXPECT_EQ(JetShown(), 3);
}

TEST_F(MainMenu, AMissionGroupShowsThePlayButtonWhenTheLastPickLiesInIt) {
    // Has to come before the loop, which starts the level selection for the first time in this
    // test.
    menu->ShowMiss1();
    EXPECT_TRUE(Active(menu->Missions1));
    EXPECT_FALSE(Active(menu->PlayButton)) << "no level selection has started in this run";

    struct Case {
        int pick;
        int group;   // the mission group opened
        bool shown;
    };
    // The groups' last missions count as theirs as the others do.
    const Case cases[] = {{12, 2, true}, {4, 2, false}, {4, 1, true}, {17, 3, true}, {16, 3, false},
                          {8, 1, true},  {16, 2, true}, {24, 3, true}, {8, 2, false}, {24, 2, false}};
    for (const Case& c : cases) {
        m.Enter("LevelSelection");
        // With every level unlocked, no pick can fail on a lock, and only the group decides the
        // result.
        m.profile().SetLevelUnlock(24);
        LevelSelection::instance()->btnSelectLevel(c.pick);
        Visit();   // the level-selection screen has gone
        if (c.group == 1) menu->ShowMiss1();
        else if (c.group == 2) menu->ShowMiss2();
        else menu->ShowMiss3();
        EXPECT_EQ(Active(menu->PlayButton), c.shown) << "pick " << c.pick << " in group " << c.group;
        // Going back must hide the button, so the next case does not begin with it already
        // showing.
        menu->BacktoMenu();
        EXPECT_FALSE(Active(menu->PlayButton));
    }
}

// Each group panel counts the missions the level-selection screen opens, whatever opened them.
TEST_F(MainMenu, TheMissionGroupPanelsCountWhatLevelSelectionOpens) {
    struct Case {
        const char* what;
        int levelUnlock, level;
        std::vector<const char*> keys;
        std::array<int, 3> open;   // per group
    };
    // In the last row the unlock count of 9 opens 1 to 9 and the current level 16 opens 9 to 16,
    // so the first two groups are full and the third has only mission 17. In the row above it,
    // "level12" opens 9 to 12 and "level20" opens 17 to 20, four each.
    const Case cases[] = {
        {"fresh save: the first mission of each group", 1, 1, {}, {1, 1, 1}},
        {"five completed in order", 6, 6, {}, {6, 1, 1}},
        {"the whole campaign", 24, 24, {}, {8, 8, 8}},
        {"progress kept in the per-level keys", 1, 1, {"level12", "level20"}, {1, 4, 4}},
        {"the current level opens its group up to it", 9, 16, {}, {8, 8, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.profile().SetLevelUnlock(c.levelUnlock);
        m.profile().SetLevel(c.level);
        // The stored keys outlast a visit, so those of the previous row are removed first;
        // otherwise they would raise this row's counts.
        for (int key = 10; key <= 24; ++key) Engine::PlayerPrefs::DeleteKey(fmt::format("level{}", key));
        for (const char* key : c.keys) Engine::PlayerPrefs::SetInt(key, 1);
        // The labels are read from a newly built menu, after all of the row's progress is in
        // place.
        Visit();
        for (int group = 0; group < 3; ++group) {
            const auto labels = Engine::ObjectsNamed(m.world(), fmt::format("Missions{}Progress", group + 1));
            ASSERT_EQ(labels.size(), 1u);
            // Group 1, the second panel, must read "Missions 9 to 16", followed by its count of 8.
            EXPECT_EQ(labels[0]->GetComponent<Engine::Text>()->text,
                      fmt::format("Missions {} to {}: {} of 8 open", group * 8 + 1, group * 8 + 8, c.open[group]));
        }
    }
}

TEST_F(MainMenu, ClosingTheExitPromptStartsGameTimeAgain) {
    // The two ways out of the prompt, its No button and the back key, must end in the same state.
    // The tap is followed by two frames so that it has taken effect before the checks.
    const std::function<void()> closes[] = {[&] { m.Press("ExitNo"); },
                                            [&] {
                                                m.rig.w.input().TapKey(Engine::KeyCode::Escape);
                                                m.Frame();
                                                m.Frame();
                                            }};
    for (const auto& close : closes) {
        menu->ExitPanelOn();
        m.Frame();
        ASSERT_TRUE(Active(menu->ExitPanel));
        // The prompt stops game time, so a way of closing it that left the scale at 0 would freeze
        // the menu.
        EXPECT_EQ(m.world().timeScale(), 0.0);
        close();
        EXPECT_FALSE(Active(menu->ExitPanel));
        EXPECT_EQ(m.world().timeScale(), 1.0);
        EXPECT_FALSE(m.world().application().quitRequested());
    }
}

TEST_F(MainMenu, SoundAndTiltAreStoredAndShownByThePairsColours) {
    // Full white marks the chosen half of a pair; the other half is greyed to 200 of 255 and made
    // about half transparent.
    const Color full{1, 1, 1, 1}, dimmed{200.0f / 255, 200.0f / 255, 200.0f / 255, 128.0f / 255};
    // A fresh install: both off.
    EXPECT_EQ(menu->musicBtnOff->color, full);
    EXPECT_EQ(menu->musicBtnOn->color, dimmed);
    EXPECT_EQ(menu->gyroBtnOff->color, full);
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);

    menu->PlayMusic();
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(menu->musicBtnOn->color, full);
    EXPECT_EQ(menu->musicBtnOff->color, dimmed);
    menu->OnGyro();
    EXPECT_EQ(menu->gyroBtnOn->color, full);
    EXPECT_TRUE(m.store().GetBool(Key::GyroEnabled, false));

    Visit();   // stored, so the next visit starts with them
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(menu->gyroBtnOn->color, full);
    menu->StopMusic();
    EXPECT_EQ(Engine::AudioListener::volume(), 0.0f);
    // The fallback is true, so this passes only if false was really stored. The tilt check above
    // uses the opposite fallback for the same reason.
    EXPECT_FALSE(m.store().GetBool(Key::SoundEnabled, true));
}

TEST_F(MainMenu, TheSensitivitySliderShowsAndStoresTheSetting) {
    EXPECT_FLOAT_EQ(menu->_sensitivitySlider->value(), 1.0f);
    // Written past the slider, straight into the store, to show that the menu takes its value from
    // there.
    m.store().Set(Key::Sensitivity, 0.6f);
    Visit();
    EXPECT_FLOAT_EQ(menu->_sensitivitySlider->value(), 0.6f);
    menu->_sensitivitySlider->SetValue(1.5f);
    // The fallback of 0 differs from 1.5, so a slider that stored nothing would fail.
    EXPECT_FLOAT_EQ(m.store().GetFloat(Key::Sensitivity, 0.0f), 1.5f);
}

TEST_F(MainMenu, AStoredSensitivityIsKeptInsideTheOneRangeEverySliderOfItOffers) {
    namespace Settings = Services::Property::Settings;
    // Compared with the shared range and not with numbers, so a slider given limits of its own
    // fails even after the range is changed.
    EXPECT_FLOAT_EQ(menu->_sensitivitySlider->minValue(), Settings::kSensitivity.min);
    EXPECT_FLOAT_EQ(menu->_sensitivitySlider->maxValue(), Settings::kSensitivity.max);
    struct Case {
        float stored, shown;
        int warnings;
    };
    // 3.0 is what the sandbox's slider offers at its top: the menu must not rewrite it to its own.
    const Case cases[] = {{3.0f, 3.0f, 0}, {0.2f, 0.2f, 0}, {1e30f, 3.0f, 1}, {-1e30f, 0.2f, 1}};
    for (const Case& c : cases) {
        m.store().Set(Key::Sensitivity, c.stored);
        // Cleared for each row, so the count below covers only this value's two visits.
        m.log().Clear();
        Visit();
        Visit();   // one line per key, however often it is read
        EXPECT_FLOAT_EQ(menu->_sensitivitySlider->value(), c.shown) << c.stored;
        // Only a value inside the range must stay as stored. What the store holds after a value
        // outside it is left open here.
        if (c.warnings == 0) {
            EXPECT_FLOAT_EQ(m.store().GetFloat(Key::Sensitivity, 0.0f), c.stored) << "kept as it is";
        }
        EXPECT_EQ(m.log().Count("Settings: Sensitivity"), c.warnings) << c.stored;
        // The store's pointer is taken before null is bound, so that the same store can be bound
        // again. Without the rebinding, the second bad row would find its warning already given.
        Engine::PreferenceStore* store = Engine::PlayerPrefs::Store();   // the next bad value is said again
        Engine::PlayerPrefs::Bind(nullptr);
        Engine::PlayerPrefs::Bind(store);
    }
}

TEST_F(MainMenu, SettingsStopGameTimeAndLeavingTheAppOpensThemUnlessAVideoIsPlaying) {
    m.Step(1.1);   // adverts load
    menu->WatchAddforBullets();
    // The rest depends on a video really playing, so the test ends here if none was ready.
    ASSERT_TRUE(menu->isShowAds());
    m.world().NotifyApplicationPause(true);   // the video takes the screen
    m.world().NotifyApplicationPause(false);
    EXPECT_FALSE(Active(menu->settingPanel));
    EXPECT_FALSE(m.Logged("MainMenuUI_SettingOn"));

    // The return from the video has ended the exception, so this second pause counts as leaving
    // the app and opens the settings.
    m.world().NotifyApplicationPause(true);
    EXPECT_TRUE(Active(menu->settingPanel));
    EXPECT_EQ(m.world().timeScale(), 0.0);
    EXPECT_TRUE(m.Logged("MainMenuUI_SettingOn"));
    m.world().NotifyApplicationPause(false);
    menu->SetingBack();
    EXPECT_FALSE(Active(menu->settingPanel));
    EXPECT_EQ(m.world().timeScale(), 1.0);
}

TEST_F(MainMenu, ARewardedOfferWithoutNetworkOrVideoSaysSoAndLeavesNoFlag) {
    // Without a network the offer stops before its flag is written, so the key must not exist at
    // all.
    m.rig.SetOnline(false);
    menu->WatchAddforCoin();
    EXPECT_TRUE(Active(menu->InternetNotAvailabe));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AdsController::kWatchaddCoin));
    EXPECT_TRUE(m.Logged("MainMenuUI_WatchAddforCoin"));
    menu->BackFromAdsPanel();
    EXPECT_FALSE(Active(menu->InternetNotAvailabe));

    m.rig.SetOnline(true);   // online, but no video has loaded yet
    menu->WatchAddforMissiles();
    EXPECT_TRUE(Active(menu->AdsNotAvailable));
    // The fallback of -1 tells a missing key from a stored 0: on this path the flag has been
    // written and taken back.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsController::kTransferMissiles, -1), 0);
    EXPECT_FALSE(menu->isShowAds());
}

TEST_F(MainMenu, AVideoWatchedToTheEndPaysTheOfferedReward) {
    // Adverts need about a second to load; pressed earlier, the offer would only report that none
    // is available.
    m.Step(1.1);
    // Taken before the shop is opened, because the reward is added to whatever the profile already
    // has.
    const int bullets = m.profile().Bullets();
    m.Press("ShopBullets");
    m.Press("BulletsPanelVideo");
    // Long enough for the video to run to its end, which is when the reward is paid.
    m.Step(7.0);
    EXPECT_EQ(m.profile().Bullets(), bullets + 500);
    // The request flag must be back at 0, and -1 would mean that it was never written. A flag left
    // set could ask for the reward again.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AdsController::kGiveBullets, -1), 0);
}

TEST_F(MainMenu, StorePagesOpenOnlyOverHttpOrHttps) {
    m.Press("RateUs");
    m.Press("MoreGames");
    ASSERT_EQ(m.opened.size(), 2u);
    EXPECT_EQ(m.opened[0], menu->GamePageUrl);
    EXPECT_EQ(m.opened[1], menu->DeveloperPageUrl);
    EXPECT_TRUE(m.Logged("MainMenuUI_btn_rate_Now"));

    menu->GamePageUrl = "file:///etc/passwd";
    menu->btn_rate_Now();
    // The count stays at the two pages opened before, so the file address was not passed on.
    EXPECT_EQ(m.opened.size(), 2u);
}

TEST_F(MainMenu, TheBackKeyClosesWhatIsOnTopOrAsksToQuit) {
    // One press of the back key, with two frames for it to take effect. A press that closed two
    // things would show in the checks between the calls.
    const auto back = [&] {
        m.rig.w.input().TapKey(Engine::KeyCode::Escape);
        m.Frame();
        m.Frame();
    };
    // The message opens over the bullets panel, so the presses have to undo them in reverse order.
    menu->Bullets_Pane();
    menu->ShowAdsNotAvailable();
    back();
    EXPECT_FALSE(Active(menu->AdsNotAvailable));
    EXPECT_TRUE(Active(menu->BulletsPanel)) << "one press closes one thing";
    back();
    EXPECT_FALSE(Active(menu->BulletsPanel));
    EXPECT_TRUE(Active(menu->MainMenuPanel));
    back();
    EXPECT_TRUE(Active(menu->ExitPanel));
    // With the prompt open, another press answers it with no: it closes and the app does not quit.
    back();
    EXPECT_FALSE(Active(menu->ExitPanel));
    EXPECT_FALSE(m.world().application().quitRequested());
}

// The offer shows over PLAY's two seconds: LATER within them keeps PLAY's pace.
TEST_F(MainMenu, PlayOnAFreshSaveAsksAboutTheFlightSchoolOnceThenLeadsToLevelSelectionAfterTwoSeconds) {
    m.Press("Play");
    EXPECT_TRUE(m.Logged("MainMenuUI_btn_Play"));
    ASSERT_TRUE(Active(menu->TrainingOffer));
    // The offer is left open for 1 s of PLAY's two. With the 0.9 s after the answer that makes
    // about 1.9 s, and the last 0.2 s pass the mark, so answering does not start the wait again.
    m.Step(1.0);
    m.Press("TrainingLater");
    EXPECT_FALSE(Active(menu->TrainingOffer));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("TrainingOffered", 0), 1);
    // LATER records that the question was answered, not that the training was flown; the two have
    // separate keys.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("TrainingDone"));
    m.Step(0.9);
    EXPECT_EQ(m.world().activeScene(), "MainMenu");
    m.Step(0.2);
    EXPECT_EQ(m.world().activeScene(), "LevelSelection");

    // Back in the menu with the answer stored, PLAY goes through its two seconds without a
    // question.
    Visit();
    m.Press("Play");
    EXPECT_FALSE(Active(menu->TrainingOffer)) << "answered once, never asked again";
    m.Step(1.9);
    EXPECT_EQ(m.world().activeScene(), "MainMenu");
    m.Step(0.2);
    EXPECT_EQ(m.world().activeScene(), "LevelSelection");
}

TEST_F(MainMenu, AnOfferStillOpenHoldsPlayUntilItIsAnswered) {
    m.Press("Play");
    // Five seconds are far past PLAY's two, so only the open offer can be holding the scene
    // change.
    m.Step(5.0);
    EXPECT_EQ(m.world().activeScene(), "MainMenu");
    m.Press("TrainingLater");
    // The two seconds have long passed, so the answer lets the change happen within two frames and
    // not after a new wait.
    m.Frame();
    m.Frame();
    EXPECT_EQ(m.world().activeScene(), "LevelSelection");
}

// Who is asked: only a save that has neither flown nor answered the flight school and is still at
// its first mission. Escape closes the offer unanswered.
TEST_F(MainMenu, TheOfferIsOnlyForASaveAtItsFirstMissionAndEscapeLeavesItUnanswered) {
    struct Case {
        const char* name;
        const char* key;   // stored before PLAY, with 1; none when null
        int levelUnlock;
        bool asked;
    };
    // Each row after the first changes a single thing about a fresh save, so a wrong result points
    // to the condition that failed.
    const Case cases[] = {{"fresh", nullptr, 1, true},
                          {"trained", "TrainingDone", 1, false},
                          {"answered", "TrainingOffered", 1, false},
                          {"further on", nullptr, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys outlast a visit, so the previous row's answer is removed before this row's is
        // stored.
        Engine::PlayerPrefs::DeleteKey("TrainingDone");
        Engine::PlayerPrefs::DeleteKey("TrainingOffered");
        if (c.key) Engine::PlayerPrefs::SetInt(c.key, 1);
        m.profile().SetLevelUnlock(c.levelUnlock);
        Visit();
        m.Press("Play");
        EXPECT_EQ(Active(menu->TrainingOffer), c.asked);
        // Where nothing was asked there is nothing to close. PLAY is still waiting then, and the
        // next row's Visit enters the menu afresh.
        if (!c.asked) continue;
        m.rig.w.input().TapKey(Engine::KeyCode::Escape);
        m.Frame();
        m.Frame();
        EXPECT_FALSE(Active(menu->TrainingOffer));
        EXPECT_FALSE(Active(menu->ExitPanel)) << "Escape closes what is on top";
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("TrainingOffered"));
        // 2.1 s would have been enough for PLAY to change the scene if Escape had closed only the
        // panel.
        m.Step(2.1);
        EXPECT_EQ(m.world().activeScene(), "MainMenu") << "and calls PLAY off";
    }
}

TEST_F(MainMenu, FlyItAndTheFlightSchoolButtonOpenTheTraining) {
    for (const char* way : {"TrainingFlyIt", "FlightSchool"}) {
        SCOPED_TRACE(way);
        Visit();
        // FLY IT exists only on the offer, so PLAY has to open that first; the flight school has
        // its own button in the menu. The string_view makes this compare the text, where two char
        // pointers would compare addresses.
        if (std::string_view(way) == "TrainingFlyIt") m.Press("Play");
        m.Press(way);
        m.Step(1.9);
        EXPECT_EQ(m.world().activeScene(), "MainMenu");
        m.Step(0.2);
        EXPECT_EQ(m.world().activeScene(), "Training");
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("TrainingOffered", 0), 1);
        // Removed so that the second way has to store the answer itself and cannot pass on the
        // first one's.
        Engine::PlayerPrefs::DeleteKey("TrainingOffered");
    }
}

TEST_F(MainMenu, EveryControlIsBoundToAHandlerThatExistsAndClicksOnce) {
    std::vector<Engine::Button*> buttons;
    // The argument true takes in buttons on hidden panels too, so a control is checked without
    // opening its panel first.
    for (auto* canvas : Engine::Object::FindObjectsOfType<Engine::Canvas>())
        for (auto* b : canvas->GetComponentsInChildren<Engine::Button>(true)) buttons.push_back(b);
    for (auto* b : menu->JetSelection->GetComponentsInChildren<Engine::Button>(true)) buttons.push_back(b);
    // Guards the loop below: with no buttons found it would check nothing and still pass.
    ASSERT_GE(buttons.size(), 40u);
    Engine::NullAudio& audio = m.rig.w.audio();
    for (auto* b : buttons) {
        // Emptied for each button, so the one click expected below is its own and not an earlier
        // button's.
        audio.ClearRecords();
        // Invoked directly and not pressed, because many of these buttons are not on show at this
        // moment.
        b->onClick.Invoke();
        m.Frame();
        EXPECT_EQ(audio.Count(Engine::NullAudio::Record::Kind::Start, "click"), 1) << b->gameObject().name();
    }
    // Checked once after all handlers have run, since a binding without a receiver leaves its line
    // in the log.
    EXPECT_FALSE(m.log().Contains("is not a receiver")) << m.log().Lines().back();
}

} // namespace
