// The ads singletons in the first scene, and a headless launch of the game with its ads options.

#include "app/GameScenes.h"
#include "core/DontDestroyOnLoad.h"
#include "core/PropertyManager.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/sdk/AdSimRig.h"
#include "support/Process.h"

#include <gtest/gtest.h>


namespace {

// Checks the start of the ads system at two levels. The first test loads the first scene in a
// simulated world and reads the singletons, the simulated SDK and the captured log; the second
// launches the game as a process of its own and reads its exit code and output. Both also require
// that the configured app key appears nowhere in what was logged.
TEST(AdsBoot, TheFirstSceneWiresTheAdsSingletonsAndInitialisesTheSdkOnce) {
    Engine::Testing::AdSimRig rig;
    // This static outlives a single test, so it is cleared before the scene loads; otherwise the
    // result could depend on which test ran earlier in the same process.
    DontDestroyOnLoad::created = false;
    RegisterGameScenes(rig.w.world());
    ASSERT_TRUE(rig.w->LoadSceneNow(kFirstScene));
    rig.Step(1.2);

    AdsController* controller = AdsController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(PropertyManager::Instance(), nullptr);
    EXPECT_EQ(controller->propertyService(), PropertyManager::Instance()->PropertyService());
    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_NE(AdsManager::Instance()->AdsService(), nullptr);
    ASSERT_NE(AnalyticsManager::Instance(), nullptr);
    EXPECT_NE(AnalyticsManager::Instance()->AnalyticsService(), nullptr);
    EXPECT_TRUE(rig.sdk->IsInitialized(Engine::AdType::Banner));   // the shipped configuration asks for banners
    EXPECT_TRUE(rig.sdk->IsLoaded(Engine::AdType::Interstitial));

    rig.Step(5.0);   // on to the main menu, then the first scene once more
    rig.w->LoadScene(kFirstScene);
    rig.Step(0.5);
    // The same pointer after the second load shows that the first instance stayed in place and the
    // scene's new copy did not replace it.
    EXPECT_EQ(AdsController::Instance(), controller);
    EXPECT_EQ(rig.w->FindObjectsOfType<AdsManager>().size(), 1u);
    // The log is not cleared between the two loads, so a count of 1 covers both visits: the second
    // visit must not initialise the SDK again.
    EXPECT_EQ(rig.w.log().Count("AdMediation simulator"), 1);
    EXPECT_EQ(rig.w.log().Count("OnInitializationFinished"), 1);
    EXPECT_FALSE(rig.w.log().Contains(ShippedAdsConfig().AppKey));
}

TEST(AdsBoot, AHeadlessLaunchLogsTheSdksStartAndDiagnosticsButNeverTheKey) {
    using Engine::Testing::RunContrail;
    Engine::Testing::ScratchFolder data;
    const std::string dir = data.path().string();
    const auto run = RunContrail({"--headless", "--time-limit", "2", "--log", "-", "--data-dir", dir});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("AdMediation simulator adsim-1.0 initialising: app key ****"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("behaviour fill"), std::string::npos);
    EXPECT_NE(run.out.find("[AdsBridge] [Callback] OnInitializationFinished(errors:[])"), std::string::npos);
    for (const char* line : {"IsAutoCacheEnabled(Banner)", "SegmentId", "NativeSdkVersion", "Networks(Mrec)"})
        EXPECT_NE(run.out.find(std::string("[AdsBridge] [Mediation] ") + line), std::string::npos) << line;
    // Joining the two streams lets one search cover both.
    EXPECT_EQ((run.out + run.err).find(ShippedAdsConfig().AppKey), std::string::npos);

    // This launch reuses the data folder, so it starts from whatever the first one left there.
    // Being offline is not fatal: initialisation still finishes, with the network error in its
    // list, and the exit code stays 0.
    const auto offline = RunContrail(
        {"--headless", "--time-limit", "2", "--offline", "--ads", "nofill", "--log", "-", "--data-dir", dir});
    ASSERT_EQ(offline.exitCode, 0) << offline.err;
    EXPECT_NE(offline.out.find("behaviour nofill"), std::string::npos);
    EXPECT_NE(offline.out.find("OnInitializationFinished(errors:[network unreachable"), std::string::npos);

    // An unknown behaviour word must end the launch with code 2 and name the option on the error
    // stream. No time limit is passed here, so the process has to stop by itself.
    const auto misuse = RunContrail({"--headless", "--ads", "sometimes", "--data-dir", dir});
    EXPECT_EQ(misuse.exitCode, 2);
    EXPECT_NE(misuse.err.find("--ads"), std::string::npos) << misuse.err;
}

} // namespace
