// The ads policy over the real ads owner, the simulated SDK and the player profile: network
// refusals, the interstitial attempts, and the reward payout through the preference-store flags.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/ILevelCompletion.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/sdk/AdSimRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

using Engine::AdSimBehaviour;
using Engine::Testing::AdSimRig;
using Names = std::vector<std::string>;

// Drives the ads controller through simulated time and checks what reaches the profile, the reward
// flags, the notifications and the event log. The fixture builds the singletons over a recording
// store held in memory. A typical test loads the adverts, sets a flag to 1, starts a video and
// steps past its end, and only then looks for the payout. Time advances only when the rig is
// stepped, so a check placed before a step sees the state before the advert's result. The last
// test exercises the notification class alone.
const char* const kFlags[] = {AdsController::kGiveDiamond, AdsController::kWatchaddCoin,
                              AdsController::kTransferMissiles, AdsController::kGiveBullets, AdsController::kSkipLevel};

// The running mission's game flow, as far as a level skip needs it.
class FakeMission : public Engine::Component, public ILevelCompletion {
public:
    void LevelComplete(bool byAdvert) override {
        completions.push_back(byAdvert);
        // Reading the flag inside the call tells a flag cleared beforehand from one cleared
        // afterwards. The default of -1 also keeps a missing key apart from a flag written as 0.
        skipFlagAtCall = Engine::PlayerPrefs::GetInt(AdsController::kSkipLevel, -1);
    }
    std::vector<bool> completions;
    int skipFlagAtCall = -1;
};

// A store in memory that keeps, for each save, what the save made durable of the profile's stocks
// and the reward flags.
class SaveRecorder : public Engine::PreferenceStore {
public:
    int32_t GetInt(std::string_view k, int32_t d) const override { return _store.GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return _store.GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override { return _store.GetString(k, d); }
    void SetInt(std::string_view k, int32_t v) override { _store.SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { _store.SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { _store.SetString(k, v); }
    bool HasKey(std::string_view k) const override { return _store.HasKey(k); }
    void DeleteKey(std::string_view k) override { _store.DeleteKey(k); }
    void DeleteAll() override { _store.DeleteAll(); }
    // The snapshot is taken just before the inner save, and a key not yet written is recorded as
    // 0, so each entry holds all eight keys.
    bool Save() override {
        saves.emplace_back();
        for (const char* key : {"Diamonds", "Score", "Missiles", "Bullets", AdsController::kGiveDiamond,
                                AdsController::kWatchaddCoin, AdsController::kTransferMissiles,
                                AdsController::kGiveBullets})
            saves.back()[key] = _store.GetInt(key, 0);
        return _store.Save();
    }
    std::vector<Engine::PrefEntry> Entries() const override { return _store.Entries(); }
    // One map for each call of Save, oldest first.
    std::vector<std::map<std::string, int32_t>> saves;

private:
    // Must stay declared above the reference below: members are initialised in declaration order,
    // and the reference binds to the object this pointer owns.
    std::unique_ptr<Engine::PreferenceStore> _own = Engine::CreateMemoryPreferenceStore();
    Engine::PreferenceStore& _store = *_own;
};

struct AdsPolicy : ::testing::Test {
    // Declared before the rig because the rig's initialiser wraps this pointer in the unique_ptr
    // it is given. The raw copy is for reading the saves and must not be deleted here.
    SaveRecorder* recorder = new SaveRecorder;   // owned by the world
    AdSimRig rig{{}, std::unique_ptr<Engine::PreferenceStore>(recorder)};
    AdsManager* manager = nullptr;
    AdsController* controller = nullptr;
    Preferences* profile = nullptr;
    Names raised;   // the reward notifications, in the order they were raised
    // Declared last so that the subscriptions are destroyed first, while the rig and the list
    // their handlers write to still exist.
    Notification::Subscription subscriptions[3];

    void SetUp() override {
        {
            // The scope closes before the first frame below, so by then every component exists and
            // the controller already has its manager and the manager its configuration.
            Engine::World::BuildScope scope(rig.w.world());
            rig.w->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
            profile = rig.w->CreateGameObject("Preferences")->AddComponent<Preferences>();
            manager = rig.w->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
            manager->SetAdsConfig(ShippedAdsConfig());
            controller = rig.w->CreateGameObject("AdsController")->AddComponent<AdsController>();
            controller->SetAdsManager(manager);
            rig.w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        }
        rig.Frame();
        ASSERT_NE(controller->propertyService(), nullptr);   // the start-up handed the store over
        subscriptions[0] = controller->OnAddBullets.Subscribe([this] { raised.push_back("OnAddBullets"); });
        subscriptions[1] = controller->OnAddMissiles.Subscribe([this] { raised.push_back("OnAddMissiles"); });
        subscriptions[2] = controller->OnAddScore.Subscribe([this] { raised.push_back("OnAddScore"); });
    }

    // Before this step a show finds nothing loaded, which some tests use on purpose by calling a
    // show first.
    void LoadAdverts() { rig.Step(1.1); }
    void WatchToTheEnd() { rig.Step(7.0); }   // the advert's 5 s, its result, and the next load
    void SetFlag(const char* flag, int value) { rig.w->preferences().SetInt(flag, value); }
    // The default of 0 makes a flag that was never set read the same as a cleared one.
    int Flag(const char* flag) { return rig.w->preferences().GetInt(flag, 0); }
    // A banner does not count here: the offline test expects false while its banner has not been
    // hidden yet.
    bool AdvertOnScreen() { return rig.sdk->Showing().has_value(); }
};

TEST_F(AdsPolicy, OfflineEveryShowIsRefusedButTheInterstitialAttemptsAreStillLogged) {
    LoadAdverts();
    controller->ShowBanner();
    rig.Step(1.1);
    // Adverts are loaded and the banner is up while still online, so the refusals that follow come
    // from the lost network and not from empty slots.
    ASSERT_TRUE(rig.sdk->Banner().visible);

    rig.SetOnline(false);
    controller->ShowAds();
    controller->ShowFullAdsOneTimeInGame();
    EXPECT_FALSE(AdvertOnScreen());
    EXPECT_FALSE(controller->ShowRewardVideo());
    EXPECT_FALSE(manager->IsCanShowRewardVideo());
    int failures = 0;
    // The failure callback has to run inside this call, since the count is read without stepping
    // time.
    controller->ShowRewardVideo([] { FAIL() << "no video was started"; }, [&] { ++failures; });
    EXPECT_EQ(failures, 1);   // at once
    controller->HideBanner();   // hiding needs no network
    EXPECT_FALSE(rig.sdk->Banner().visible);
    controller->ShowBanner();
    // Gives a delayed banner request time to appear before the check that none was made.
    rig.Step(1.0);
    EXPECT_FALSE(rig.sdk->Banner().requested);
    // The whole list is compared, so the refused shows must add no showed event and the refused
    // videos no event at all.
    EXPECT_EQ(rig.LoggedEventNames(), (Names{"CanShowInterstitialAd", "CanShowInterstitialAdOneTime"}));
}

TEST_F(AdsPolicy, EveryInterstitialRequestIsANewAttemptLoggedWhenItHasGone) {
    controller->ShowAds();   // nothing loaded yet
    EXPECT_FALSE(AdvertOnScreen());
    LoadAdverts();
    controller->ShowAds();
    EXPECT_TRUE(AdvertOnScreen());
    WatchToTheEnd();
    controller->ShowAds();   // no cap, no timer
    EXPECT_TRUE(AdvertOnScreen());
    WatchToTheEnd();
    // Three attempts but two showed events: the first attempt came before anything was loaded, so
    // it is logged alone.
    EXPECT_EQ(rig.LoggedEventNames(), (Names{"CanShowInterstitialAd", "CanShowInterstitialAd", "showed_interstitial_ad",
                                             "CanShowInterstitialAd", "showed_interstitial_ad"}));
}

TEST_F(AdsPolicy, TheOnceInARunInterstitialIsAttemptedOnlyOnceEvenWhenItShowedNothing) {
    controller->ShowFullAdsOneTimeInGame();   // nothing loaded yet: the attempt is spent
    EXPECT_TRUE(controller->isShowOneTime());
    LoadAdverts();
    // An interstitial is ready by now, so only the spent attempt can keep it off the screen.
    controller->ShowFullAdsOneTimeInGame();
    controller->ShowFullAdsOneTimeInGame();
    EXPECT_FALSE(AdvertOnScreen());
    EXPECT_EQ(rig.LoggedEventNames(), Names{"CanShowInterstitialAdOneTime"});
}

TEST_F(AdsPolicy, TheOnceInARunInterstitialLogsItsOwnShowedEvent) {
    LoadAdverts();
    controller->ShowFullAdsOneTimeInGame();
    EXPECT_TRUE(AdvertOnScreen());
    WatchToTheEnd();
    // The ordinary showed_interstitial_ad must not appear beside the one-time name, as the full
    // list is compared.
    EXPECT_EQ(rig.LoggedEventNames(), (Names{"CanShowInterstitialAdOneTime", "ShowedInterstitialAdOneTime"}));
}

// One row for each reward. The getter is a member pointer so that a single loop can read a
// different stock each time, and an empty list of notifications means that none may be raised.
struct Payout {
    const char* flag;
    int32_t (Preferences::*value)() const;
    int32_t added;
    Names raised;
    const char* line;
};

TEST_F(AdsPolicy, EachRewardPaysItsAmountRaisesItsNotificationAndClearsItsFlag) {
    const Payout payouts[] = {
        {AdsController::kGiveDiamond, &Preferences::Diamonds, 1, {}, "RewardedDiamond"},
        {AdsController::kWatchaddCoin, &Preferences::Score, 1000, {"OnAddScore"}, "RewardedCoins"},
        {AdsController::kTransferMissiles, &Preferences::Missiles, 1, {"OnAddMissiles"}, "RewardedMissiles"},
        {AdsController::kGiveBullets, &Preferences::Bullets, 500, {"OnAddBullets"}, "RewardedBullets"},
    };
    LoadAdverts();
    for (const Payout& p : payouts) {
        SCOPED_TRACE(p.flag);
        const int32_t before = (profile->*p.value)();
        // Bullets are watched in every round to catch a payout that reaches the wrong stock; the
        // comparison is skipped only in the round that pays bullets.
        const int32_t bulletsBefore = profile->Bullets();
        SetFlag(p.flag, 1);
        raised.clear();
        // Cleared in each round so that the counts of 1 below belong to this video alone.
        rig.w.log().Clear();
        ASSERT_TRUE(controller->ShowRewardVideo());
        WatchToTheEnd();
        EXPECT_EQ((profile->*p.value)(), before + p.added);
        if (p.value != &Preferences::Bullets) {
            EXPECT_EQ(profile->Bullets(), bulletsBefore);
        }
        EXPECT_EQ(raised, p.raised);
        EXPECT_EQ(Flag(p.flag), 0);
        EXPECT_EQ(rig.w.log().Count("PlayerRewarded"), 1);
        EXPECT_EQ(rig.w.log().Count(p.line), 1);
    }
    // Totals after all four payouts from a fresh profile: score 0 + 1000, bullets 1000 + 500,
    // missiles 20 + 1, diamonds 0 + 1.
    EXPECT_EQ(profile->Score(), 1000);
    EXPECT_EQ(profile->Bullets(), 1500);
    EXPECT_EQ(profile->Missiles(), 21);
    EXPECT_EQ(profile->Diamonds(), 1);
    EXPECT_EQ(PropertyManager::Instance()->PropertyService()->GetInt(Services::Property::IPropertyService::Key::Bullets, 0),
              1500);   // stored through the profile
    // The event names are not lost when the log is cleared in the loop, so all four videos are
    // still listed.
    EXPECT_EQ(rig.LoggedEventNames(), Names(4, "showed_rewarded_ad"));
}

TEST_F(AdsPolicy, APayoutIsSavedTogetherWithItsClearedFlagAndSaturatesAtTheLargestStock) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::pair<const char*, const char*> rewards[] = {{AdsController::kGiveDiamond, "Diamonds"},
                                                           {AdsController::kWatchaddCoin, "Score"},
                                                           {AdsController::kTransferMissiles, "Missiles"},
                                                           {AdsController::kGiveBullets, "Bullets"}};
    // One below the limit, so a reward of 1 lands exactly on it, while the 1000 score and the 500
    // bullets would overflow without a clamp.
    profile->SetDiamonds(kMax - 1);
    profile->SetScore(kMax - 1);
    profile->SetMissiles(kMax - 1);
    profile->SetBullets(kMax - 1);
    LoadAdverts();
    for (const auto& [flag, value] : rewards) {
        SCOPED_TRACE(flag);
        SetFlag(flag, 1);
        ASSERT_TRUE(controller->ShowRewardVideo());
        WatchToTheEnd();
        EXPECT_EQ(rig.w->preferences().GetInt(value, 0), kMax) << "saturated, never wrapped";
        EXPECT_EQ(Flag(flag), 0);
    }
    EXPECT_EQ(profile->Score(), kMax);
    EXPECT_EQ(profile->Bullets(), kMax);
    // Without a recorded save the loop below would pass without checking anything.
    ASSERT_FALSE(recorder->saves.empty());
    for (size_t i = 0; i < recorder->saves.size(); ++i) {
        for (const auto& [flag, value] : rewards) {
            auto& saved = recorder->saves[i];
            // The stocks were set to one below the limit, so a saved value at the limit can only
            // come from the payout. The same save must therefore already hold the cleared flag.
            EXPECT_FALSE(saved[value] == kMax && saved[flag] == 1)
                << "save " << i << " holds the " << value << " payout with " << flag
                << " still set: a crash now pays it again";
        }
    }
}

TEST_F(AdsPolicy, FlagsPendingTogetherAreAllPaidInTheirFixedOrder) {
    LoadAdverts();
    // The flags are set in a different order from the one expected below, so the order of payment
    // cannot come from the order of setting.
    SetFlag(AdsController::kGiveBullets, 1);
    SetFlag(AdsController::kWatchaddCoin, 1);
    SetFlag(AdsController::kGiveDiamond, 1);
    SetFlag(AdsController::kTransferMissiles, 2);   // not exactly 1: not pending, left as it is
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    EXPECT_EQ(profile->Diamonds(), 1);
    EXPECT_EQ(profile->Score(), 1000);
    EXPECT_EQ(profile->Bullets(), 1500);
    EXPECT_EQ(profile->Missiles(), 20);
    EXPECT_EQ(Flag(AdsController::kTransferMissiles), 2);
    EXPECT_EQ(raised, (Names{"OnAddScore", "OnAddBullets"}));
    const auto lines = rig.w.log().Lines();
    // A text that is not found gives the number of lines, which is larger than any real index. The
    // last comparison therefore proves that the bullets line exists, and the chain of comparisons
    // proves it for the earlier lines too.
    const auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("PlayerRewarded"), at("RewardedDiamond"));
    EXPECT_LT(at("RewardedDiamond"), at("RewardedCoins"));
    EXPECT_LT(at("RewardedCoins"), at("RewardedBullets"));
    EXPECT_LT(at("RewardedBullets"), static_cast<long>(lines.size()));
}

TEST_F(AdsPolicy, AVideoClosedEarlyPaysNothingAndClearsEveryFlag) {
    rig.sdk->SetBehaviour(AdSimBehaviour::EarlyClose);
    LoadAdverts();
    for (const char* flag : kFlags) SetFlag(flag, 1);
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    for (const char* flag : kFlags) EXPECT_EQ(Flag(flag), 0) << flag;
    // The starting stocks, 1000 bullets and 0 score, are unchanged even though all five flags were
    // pending.
    EXPECT_EQ(profile->Bullets(), 1000);
    EXPECT_EQ(profile->Score(), 0);
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(rig.w.log().Contains("PlayerRewarded"));
    EXPECT_TRUE(rig.LoggedEventNames().empty());
}

TEST_F(AdsPolicy, AFlagOfAVideoWhoseShowFailedIsPaidByTheNextWatchedVideo) {
    rig.sdk->SetBehaviour(AdSimBehaviour::ShowFails);
    LoadAdverts();
    SetFlag(AdsController::kGiveBullets, 1);
    // True means only that a video was started: the show itself fails later, and the call still
    // returns true.
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    // Unlike an early close, a failed show leaves the flag at 1, so the reward stays pending for
    // the next video.
    EXPECT_EQ(Flag(AdsController::kGiveBullets), 1);
    EXPECT_EQ(profile->Bullets(), 1000);

    rig.sdk->SetBehaviour(AdSimBehaviour::Fill);
    SetFlag(AdsController::kWatchaddCoin, 1);
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    EXPECT_EQ(profile->Bullets(), 1500);
    EXPECT_EQ(profile->Score(), 1000);
    // The score comes first although the bullets flag was set a whole video earlier: payment
    // follows the fixed order, not the age of the flag.
    EXPECT_EQ(raised, (Names{"OnAddScore", "OnAddBullets"}));
}

TEST_F(AdsPolicy, ALevelSkipCompletesTheRunningMissionByAdvertAfterClearingItsFlag) {
    LoadAdverts();
    SetFlag(AdsController::kSkipLevel, 1);
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    EXPECT_TRUE(rig.w.log().Contains("no mission is running"));   // the skip is ignored, the flag cleared
    EXPECT_EQ(Flag(AdsController::kSkipLevel), 0);

    // Nothing hands this component to the controller, which has to find the running mission by
    // itself when the reward is paid.
    auto* mission = rig.w->CreateGameObject("GameManager")->AddComponent<FakeMission>();
    SetFlag(AdsController::kSkipLevel, 1);
    ASSERT_TRUE(controller->ShowRewardVideo());
    WatchToTheEnd();
    // Exactly one completion, marked as made by an advert; the skip ignored earlier is not
    // delivered late to this mission.
    EXPECT_EQ(mission->completions, std::vector<bool>{true});
    EXPECT_EQ(mission->skipFlagAtCall, 0);
    // Two because the line is logged for both videos, including the one whose skip had no mission
    // to complete.
    EXPECT_EQ(rig.w.log().Count("RewardedLevelSkiped"), 2);
}

TEST_F(AdsPolicy, TheTwoCallbackFormReportsOnlyAWatchedEnd) {
    LoadAdverts();
    int rewarded = 0, failed = 0;
    SetFlag(AdsController::kGiveBullets, 1);   // this form pays no flags
    controller->ShowRewardVideo([&] { ++rewarded; }, [&] { ++failed; });
    WatchToTheEnd();
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Flag(AdsController::kGiveBullets), 1);

    rig.sdk->SetBehaviour(AdSimBehaviour::EarlyClose);
    controller->ShowRewardVideo([&] { ++rewarded; }, [&] { ++failed; });
    WatchToTheEnd();
    // After an early close neither callback runs, so both counts stay as they were. A caller that
    // waits for one of the two gets no answer in this case; the failure callback is seen to run
    // when the show is refused at once, as in the offline test.
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);
}

TEST(AdsNotification, HandlersRunInSubscriptionOrderUntilTheirSubscriptionEnds) {
    Notification notification;
    std::vector<int> calls;
    // Declared ahead of the first handler because that handler captures it by reference, and it is
    // filled only after the first subscription is made.
    Notification::Subscription second;
    auto first = notification.Subscribe([&] {
        calls.push_back(1);
        second.Reset();   // unsubscribing a later handler during a raise skips it
    });
    second = notification.Subscribe([&] { calls.push_back(2); });
    auto third = notification.Subscribe([&] { calls.push_back(3); });
    notification.Raise();
    // Handler 1 runs and ends the second subscription, so 2 is skipped in the same raise and 3
    // still runs.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    calls.clear();
    first.Reset();
    { auto scoped = notification.Subscribe([&] { calls.push_back(4); }); }   // ends with its scope
    notification.Raise();
    EXPECT_EQ(calls, std::vector<int>{3});
    // Only the third is left: the first was reset by hand, the second during the earlier raise,
    // and the scoped one ended with its block.
    EXPECT_EQ(notification.subscriberCount(), 1u);
}

} // namespace
