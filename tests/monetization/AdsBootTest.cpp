// The ads singletons in the first scene, and a headless launch of the game with its ads options.

#include "app/GameScenes.h"
#include "core/DontDestroyOnLoad.h"
#include "core/PropertyManager.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/ads/AdSimRig.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

namespace {

TEST(AdsBoot, TheFirstSceneWiresTheAdsSingletonsAndInitialisesTheSdkOnce) {
    Engine::Testing::AdSimRig rig;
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
    EXPECT_EQ(AdsController::Instance(), controller);
    EXPECT_EQ(rig.w->FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(rig.w.log().Count("AdMediation simulator"), 1);
    EXPECT_EQ(rig.w.log().Count("OnInitializationFinished"), 1);
    EXPECT_FALSE(rig.w.log().Contains(ShippedAdsConfig().AppKey));
}

struct ProcessRun {
    int status = -1;
    std::string output;
};

ProcessRun Contrail(const std::string& arguments) {
    ProcessRun run;
    const std::string command = std::string("'") + CONTRAIL_BINARY + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(AdsBoot, AHeadlessLaunchLogsTheSdksStartAndDiagnosticsButNeverTheKey) {
    Engine::Testing::ScratchFolder data;
    const std::string dir = " --data-dir '" + data.path().string() + "'";
    const ProcessRun run = Contrail("--headless --time-limit 2 --log -" + dir);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("AdMediation simulator adsim-1.0 initialising: app key ****"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("behaviour fill"), std::string::npos);
    EXPECT_NE(run.output.find("[AdsBridge] [Callback] OnInitializationFinished(errors:[])"), std::string::npos);
    for (const char* line : {"IsAutoCacheEnabled(Banner)", "SegmentId", "NativeSdkVersion", "Networks(Mrec)"})
        EXPECT_NE(run.output.find(std::string("[AdsBridge] [Mediation] ") + line), std::string::npos) << line;
    EXPECT_EQ(run.output.find(ShippedAdsConfig().AppKey), std::string::npos);

    const ProcessRun offline = Contrail("--headless --time-limit 2 --offline --ads nofill --log -" + dir);
    ASSERT_EQ(offline.status, 0) << offline.output;
    EXPECT_NE(offline.output.find("behaviour nofill"), std::string::npos);
    EXPECT_NE(offline.output.find("OnInitializationFinished(errors:[network unreachable"), std::string::npos);

    const ProcessRun misuse = Contrail("--headless --ads sometimes" + dir);
    EXPECT_EQ(misuse.status, 2);
    EXPECT_NE(misuse.output.find("--ads"), std::string::npos) << misuse.output;
}

} // namespace
