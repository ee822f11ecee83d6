// The ads service over the simulated SDK: configuration, showing, and one delivery per shown
// advert on the main thread, whatever order the SDK's notifications come in.

#include "platform/sdk/AdSimRig.h"
#include "services/ads/MediationAdsService.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

using Engine::AdShowStyle;
using Engine::AdSimBehaviour;
using Engine::AdSimSettings;
using Engine::AdType;
using Engine::Testing::AdSimRig;
using Services::Ads::IAdsService;
using Services::Ads::MediationAdsService;
using BannerStyle = IAdsService::BannerStyle;

// Only the app key is set here. The other fields keep their defaults, which the first test shows
// to mean interstitials and rewarded videos but no banner.
AdsConfig TestConfig() {
    AdsConfig config;
    config.AppKey = Engine::Testing::kTestAppKey;
    return config;
}

// Notes which threads wrote the SDK bridge's lines.
class ThreadSink : public Engine::LogSink {
public:
    // A line counts when it has the bridge's prefix and comes from the thread that built this
    // sink, so build the sink on the test's thread. Lines from other threads pass uncounted.
    void Write(Engine::LogLevel, double, std::string_view message, std::string_view) override {
        if (message.starts_with("[AdsBridge]") && std::this_thread::get_id() == _main) ++bridgeLinesOnMainThread;
    }
    int bridgeLinesOnMainThread = 0;   // written under the log's lock

private:
    const std::thread::id _main = std::this_thread::get_id();
};

// The rig is declared before the service, so the fixture lets go of the service while the
// simulated SDK still stands. Callbacks made here write into the fixture's members and may not
// outlive it.
struct AdsServiceFlow : ::testing::Test {
    explicit AdsServiceFlow(AdSimSettings settings = {}) : rig(std::move(settings)) {}
    AdSimRig rig;
    std::shared_ptr<MediationAdsService> service;
    std::vector<bool> rewards;   // the reward callback's results, in order
    int interstitials = 0;

    // A behaviour that should shape the first loads has to be set before this call, because the
    // step already lets them finish. A test that needs nothing loaded calls Create itself.
    void Start(AdsConfig config = TestConfig()) {
        service = MediationAdsService::Create(std::move(config));
        rig.Step(1.1);   // the SDK's load delay
    }
    IAdsService::RewardCallback OnReward() {
        return [this](bool finished) { rewards.push_back(finished); };
    }
    IAdsService::InterstitialCallback OnInterstitial() {
        return [this] { ++interstitials; };
    }
    void SetBehaviour(AdSimBehaviour b) { rig.sdk->SetBehaviour(b); }
};

TEST_F(AdsServiceFlow, InitialisationSetsTheSdkUpFromTheConfigAndDumpsItsDiagnostics) {
    Start();
    EXPECT_TRUE(rig.sdk->IsInitialized(AdType::Interstitial));
    EXPECT_TRUE(rig.sdk->IsInitialized(AdType::RewardedVideo));
    EXPECT_FALSE(rig.sdk->IsInitialized(AdType::Banner));
    EXPECT_TRUE(rig.sdk->IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(service->IsCanShowRewardVideo());

    const char* const dump[] = {"IsAutoCacheEnabled(Banner): True", "IsInitialized(Banner): False",
                                "IsSmartBannersEnabled: False", "UserId: ", "SegmentId: -1",
                                "RewardParameters(default): {", "NativeSdkVersion: adsim", "Networks(RewardedVideo): adsim, ",
                                "Networks(Interstitial): ", "Networks(Banner): ", "Networks(Mrec): "};
    const auto lines = rig.w.log().Lines();
    // The search starts at this exact line, so mediation lines logged before initialisation
    // finished do not count.
    auto at = std::find(lines.begin(), lines.end(), "[AdsBridge] [Callback] OnInitializationFinished(errors:[])");
    ASSERT_NE(at, lines.end());
    for (const char* expected : dump) {
        // Finds the next mediation line and skips other log lines in between. The expected text
        // has to be in that very line, so a missing, extra or reordered diagnostic within the list
        // fails; lines after the eleventh are free.
        at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.starts_with("[AdsBridge] [Mediation] "); });
        ASSERT_NE(at, lines.end()) << expected;
        EXPECT_NE(at->find(expected), std::string::npos) << *at;
        ++at;
    }
    EXPECT_TRUE(rig.w.log().Contains("[AdsBridge] [Callback] OnInterstitialLoaded(bool isPrecache:False)"));
    EXPECT_TRUE(rig.w.log().Contains("[AdsBridge] GetPredictedEcpm(Interstitial): 4.2"));
}

TEST_F(AdsServiceFlow, WithoutAutoCacheAFailedRequestAsksForALoad) {
    AdsConfig config = TestConfig();
    config.IsInterstitialAutoCache = false;
    config.IsRewardedVideoAutoCache = false;
    config.IsMrecInitialization = true;
    Start(config);
    EXPECT_TRUE(rig.sdk->IsInitialized(AdType::Mrec));
    EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Interstitial));

    // Both refusals return false but also ask for a load, which is why the same calls succeed
    // after the 1.1 s step. The refused callback is dropped: the count further down is 1, not 2.
    EXPECT_FALSE(service->ShowInterstitial(OnInterstitial()));
    EXPECT_FALSE(service->ShowRewardVideo(OnReward()));
    rig.Step(1.1);
    EXPECT_TRUE(service->ShowInterstitial(OnInterstitial()));
    rig.Step(6.0);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(service->ShowRewardVideo(OnReward()));
}

TEST_F(AdsServiceFlow, AnInterstitialNotShownNeverCallsBack) {
    service = MediationAdsService::Create(TestConfig());
    EXPECT_FALSE(service->ShowInterstitial(OnInterstitial()));   // nothing loaded yet
    rig.Step(1.1);
    // The refused callback must not linger and fire when some other advert closes.
    ASSERT_TRUE(service->ShowRewardVideo(OnReward()));           // other adverts come and go
    rig.Step(7.0);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(interstitials, 0);
}

TEST_F(AdsServiceFlow, AClosedInterstitialCallsBackOnceOnTheMainThreadTheFrameAfterClosing) {
    auto threads = std::make_shared<ThreadSink>();
    Engine::Debug::AddSink(threads);
    Start();
    std::thread::id calledOn;
    ASSERT_TRUE(service->ShowInterstitial([&] {
        ++interstitials;
        calledOn = std::this_thread::get_id();
    }));
    EXPECT_EQ(interstitials, 0);   // never inside the show call
    // Stops after the frame in which the closing is first logged, with 600 frames as the limit;
    // the assertion after the loop tells a closing from a timeout.
    for (int frame = 0; frame < 600 && !rig.w.log().Contains("OnInterstitialClosed()"); ++frame) rig.Frame();
    ASSERT_TRUE(rig.w.log().Contains("[AdsBridge] [Callback] OnInterstitialClosed()"));
    // The closing is logged but the callback is still queued for the main thread, and the single
    // frame that follows runs it.
    EXPECT_EQ(interstitials, 0);
    rig.Frame();
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    rig.Step(10.0);
    EXPECT_EQ(interstitials, 1);
    Engine::Debug::RemoveSink(threads);
    EXPECT_EQ(threads->bridgeLinesOnMainThread, 0);
}

TEST_F(AdsServiceFlow, APrecachedInterstitialIsNotShown) {
    SetBehaviour(AdSimBehaviour::Precache);
    Start();
    ASSERT_TRUE(rig.sdk->IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(rig.w.log().Contains("OnInterstitialLoaded(bool isPrecache:True)"));   // asked for at start
    // The SDK does report the interstitial as loaded, so the refusal comes from the service's own
    // precache test and nothing reaches the screen.
    EXPECT_FALSE(service->ShowInterstitial(OnInterstitial()));
    EXPECT_FALSE(rig.sdk->Showing());
    EXPECT_TRUE(service->ShowRewardVideo(OnReward()));   // rewarded videos have no precache test
}

struct NotificationOrder : AdsServiceFlow, ::testing::WithParamInterface<bool> {
    // Static because it runs as an argument of the base constructor, before the fixture exists.
    // GetParam is static too, and gtest sets the parameter before it builds the fixture.
    static AdSimSettings Settings() {
        AdSimSettings settings;
        settings.finishedBeforeClosed = GetParam();
        return settings;
    }
    NotificationOrder() : AdsServiceFlow(Settings()) {}
};

TEST_P(NotificationOrder, AWatchedVideoCallsBackOnceWithTrue) {
    Start();
    ASSERT_TRUE(service->ShowRewardVideo(OnReward()));
    rig.Step(7.0);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(rig.w.log().Contains("[AdsBridge] [Callback] OnRewardedVideoFinished(double amount:1, string name:Reward)"));
    EXPECT_TRUE(rig.w.log().Contains("[AdsBridge] [Callback] OnRewardedVideoClosed(bool finished:True)"));
}
INSTANTIATE_TEST_SUITE_P(AdsService, NotificationOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FinishedFirst" : "ClosedFirst"; });

TEST_F(AdsServiceFlow, AVideoClosedEarlyCallsBackOnceWithFalse) {
    SetBehaviour(AdSimBehaviour::EarlyClose);
    Start();
    ASSERT_TRUE(service->ShowRewardVideo(OnReward()));
    rig.Step(7.0);
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_TRUE(rig.w.log().Contains("OnRewardedVideoClosed(bool finished:False)"));
}

TEST_F(AdsServiceFlow, AFailedShowDeliversAnInterstitialButLeavesTheVideoPendingUntilReplaced) {
    // Both adverts load as usual and both show calls return true; the failure comes only later, as
    // a notification.
    SetBehaviour(AdSimBehaviour::ShowFails);
    Start();
    ASSERT_TRUE(service->ShowInterstitial(OnInterstitial()));
    std::vector<bool> first;
    ASSERT_TRUE(service->ShowRewardVideo([&](bool finished) { first.push_back(finished); }));
    rig.Step(2.0);
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(rig.w.log().Contains("OnInterstitialShowFailed()"));
    EXPECT_TRUE(rig.w.log().Contains("OnRewardedVideoShowFailed()"));
    EXPECT_TRUE(first.empty());

    SetBehaviour(AdSimBehaviour::Fill);
    rig.Step(1.0);   // the reload after the failure
    ASSERT_TRUE(service->ShowRewardVideo(OnReward()));   // replaces the pending caller
    rig.Step(7.0);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_TRUE(first.empty());
}

// The SDK's thread lags: the first video's result is still held back when the player starts the
// next one, which must get its own result and never the first's.
TEST_F(AdsServiceFlow, AResultThatArrivesAfterTheNextShowBeganNeverReachesItsCaller) {
    // The two videos in a case end differently, so a mix-up shows: in the first case the old
    // result is false and the second caller must get exactly {true}.
    const struct {
        const char* name;
        AdSimBehaviour first, second;
        std::vector<bool> secondGets;
    } cases[] = {
        {"EarlyCloseThenWatched", AdSimBehaviour::EarlyClose, AdSimBehaviour::Fill, {true}},
        {"WatchedThenEarlyClose", AdSimBehaviour::Fill, AdSimBehaviour::EarlyClose, {false}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> first, second;
        SetBehaviour(c.first);
        // Held from before the show, so none of the first video's notifications has arrived when
        // the second begins.
        rig.sdk->HoldNotifications(true);
        ASSERT_TRUE(service->ShowRewardVideo([&](bool f) { first.push_back(f); }));
        rig.Step(7.0);   // shown, closed and loaded again; its notifications wait on the SDK's thread
        ASSERT_FALSE(rig.sdk->Showing());
        SetBehaviour(c.second);
        ASSERT_TRUE(service->ShowRewardVideo([&](bool f) { second.push_back(f); }));
        // From here the first video's result arrives while the second caller is the pending one,
        // which is the moment under test.
        rig.sdk->HoldNotifications(false);
        rig.Step(7.0);
        EXPECT_TRUE(first.empty()) << "its caller was replaced by the next show";
        EXPECT_EQ(second, c.secondGets);
    }
}

// Many rewarded videos with an SDK thread that lags at random: no caller ever gets another show's
// result, and each gets at most one.
TEST_F(AdsServiceFlow, UnderARandomlyLaggingSdkEveryResultReachesOnlyItsOwnCaller) {
    constexpr int kShows = 120;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    Start();
    std::vector<std::vector<bool>> got(kShows);
    std::vector<bool> watched(kShows);
    bool held = false;
    for (int i = 0; i < kShows; ++i) {
        watched[static_cast<size_t>(i)] = random() % 2 == 0;
        SetBehaviour(watched[static_cast<size_t>(i)] ? AdSimBehaviour::Fill : AdSimBehaviour::EarlyClose);
        const bool lag = random() % 3 == 0;
        if (lag) rig.sdk->HoldNotifications(true);
        ASSERT_TRUE(service->ShowRewardVideo([&got, i](bool f) { got[static_cast<size_t>(i)].push_back(f); }));
        // Releasing after the show call makes the older results arrive with this caller pending.
        // If shows 4 and 5 both lag and 6 does not, everything held since 4 comes out during 6.
        if (held && !lag) rig.sdk->HoldNotifications(false);   // the earlier lag ends once this show began
        held = lag;
        // Runs until the screen is free and another video is ready; otherwise the next show call
        // would be refused.
        for (int frame = 0; frame < 900 && (rig.sdk->Showing() || !service->IsCanShowRewardVideo()); ++frame)
            rig.Frame();
        // The bound is drawn again before each frame, so the gap is 0 to 3 frames, with 3 the
        // rarest. Changing the number of draws changes what a given seed plays.
        for (int frame = 0; frame < static_cast<int>(random() % 4); ++frame) rig.Frame();
    }
    rig.sdk->HoldNotifications(false);
    rig.Step(1.0);
    int wrong = 0, delivered = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        delivered += !got[i].empty();
        // An empty list is not wrong, because a lagging show's caller can be replaced before its
        // result arrives. Two results, or one that differs from watched[i], are.
        if (got[i].size() > 1 || (got[i].size() == 1 && got[i][0] != watched[i])) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << wrong << " of " << kShows << " callers got another show's result";
    // Guards against a service that delivers nothing and so is never wrong. About one show in
    // three lags, which leaves some 80 of 120, well above the limit of 60.
    EXPECT_GT(delivered, kShows / 2) << "a show that did not lag delivers its own result";
}

TEST_F(AdsServiceFlow, BannerStylesPickTheirEdgeAndOtherValuesShowNothing) {
    AdsConfig config = TestConfig();
    config.IsBannerInitialization = true;
    config.IsMrecInitialization = true;
    Start(config);
    const std::pair<BannerStyle, AdShowStyle> styles[] = {{BannerStyle::Top, AdShowStyle::BannerTop},
                                                          {BannerStyle::Bottom, AdShowStyle::BannerBottom},
                                                          {BannerStyle::Left, AdShowStyle::BannerLeft},
                                                          {BannerStyle::Right, AdShowStyle::BannerRight}};
    for (const auto& [style, position] : styles) {
        service->ShowBanner(style);
        rig.Step(1.1);
        EXPECT_TRUE(rig.sdk->Banner().visible) << static_cast<int>(style);
        EXPECT_EQ(rig.sdk->Banner().position, position);
        service->HideBanner();
        EXPECT_FALSE(rig.sdk->Banner().visible);
    }
    // Neither value is one of the four styles, and neither may fall back to some edge. The check
    // below also needs the last HideBanner to have withdrawn its request.
    service->ShowBanner(static_cast<BannerStyle>(4));
    service->ShowBanner(static_cast<BannerStyle>(-1));
    rig.Step(1.1);
    EXPECT_FALSE(rig.sdk->Banner().requested);

    service->ShowBannerView();
    service->ShowMrecView();
    rig.Step(1.1);
    EXPECT_TRUE(rig.sdk->Banner().visible);
    EXPECT_EQ(rig.sdk->Banner().x, -1);
    EXPECT_EQ(rig.sdk->Banner().y, -2);
    EXPECT_TRUE(rig.sdk->Mrec().visible);
    service->HideMrecView();
    // Disable has to do more than hide: the banner is still up at this point and must end
    // unloaded.
    service->Disable();
    EXPECT_FALSE(rig.sdk->Mrec().visible);
    EXPECT_FALSE(rig.sdk->Banner().loaded);
}

TEST_F(AdsServiceFlow, AServiceGoneBeforeItsDeliveryIsLeftAlone) {
    Start();
    EXPECT_GT(rig.sdk->notifications().handlerCount(), 0u);
    ASSERT_TRUE(service->ShowRewardVideo(OnReward()));
    for (int frame = 0; frame < 600 && !rig.w.log().Contains("OnRewardedVideoClosed("); ++frame) rig.Frame();
    // Dropping the fixture's reference is enough to unsubscribe the service, even with a delivery
    // for it still waiting.
    service.reset();   // its delivery is queued on the dispatcher
    EXPECT_EQ(rig.sdk->notifications().handlerCount(), 0u);
    // Runs the queued delivery, which must find the service gone and do nothing.
    rig.Frame();
    EXPECT_TRUE(rewards.empty());
}

} // namespace
