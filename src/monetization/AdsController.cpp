/*
 * Routes the screens' advert requests to the ads manager and turns a watched video into profile
 * stock. For a flag-paid video the screen writes its flag and calls ShowRewardVideo;
 * CompleteMethod reads the flags when the result comes back, so they must be written before then.
 * Requests need SetAdsManager to have run, and payouts need Init. The ShowRewardVideo overload
 * with callbacks touches neither the flags nor the notifications.
 */
#include "monetization/AdsController.h"

#include "core/Preferences.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "monetization/ILevelCompletion.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Object.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <limits>

namespace {
void LogAnalytics(AnalyticsManager::Events events) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(events);
}

// A key that was never written reads as 0, so it pays nothing.
bool Pending(const char* flag) { return Engine::PlayerPrefs::GetInt(flag, 0) == 1; }

// A payout never wraps a stock past the largest value it can hold.
int32_t Plus(int32_t value, int32_t add) {
    // The sum is taken in 64 bits because a 32-bit one could overflow before the clamp: 2147483000
    // + 1000 gives 2147484000, which is cut to 2147483647.
    const int64_t sum = int64_t{value} + add;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The flag goes to 0 before the payout is written, so the profile's save of the payout carries the
// cleared flag too: a crash after it cannot pay the same reward again.
void Clear(const char* flag) { Engine::PlayerPrefs::SetInt(flag, 0); }
} // namespace

void AdsController::SetAdsManager(AdsManager* adsManager) { _adsManager = adsManager; }

void AdsController::Init(std::shared_ptr<IPropertyService> propertyService, Preferences& preferences) {
    _propertyService = std::move(propertyService);
    _preferences = &preferences;
}

// `request` only names the caller in the error line. The result is null when no manager is set, so
// each caller checks it before use.
AdsManager* AdsController::Manager(const char* request) const {
    AdsManager* manager = _adsManager.get();
    if (!manager) Engine::Debug::LogError(fmt::format("AdsController.{}: no AdsManager is set", request));
    return manager;
}

void AdsController::ShowAds() {
    if (AdsManager* manager = Manager("ShowAds")) manager->ShowInterstitial();
}

void AdsController::ShowFullAdsOneTimeInGame() {
    if (_isShowOneTime) return;
    _isShowOneTime = true;   // before the attempt: one that shows nothing is not repeated
    // Logged even when no manager is set or the request is refused; the matching Showed event
    // comes only from the callback below.
    LogAnalytics(AnalyticsManager::Events::CanShowInterstitialAdOneTime);
    if (AdsManager* manager = Manager("ShowFullAdsOneTimeInGame"))
        manager->ShowInterstitial([] { LogAnalytics(AnalyticsManager::Events::ShowedInterstitialAdOneTime); });
}

void AdsController::ShowBanner() {
    if (AdsManager* manager = Manager("ShowBanner")) manager->ShowBanner(AdsManager::BannerStyle::Bottom);
}

void AdsController::HideBanner() {
    if (AdsManager* manager = Manager("HideBanner")) manager->HideBanner();
}

bool AdsController::ShowRewardVideo() {
    AdsManager* manager = Manager("ShowRewardVideo");
    if (!manager) return false;
    // The result arrives frames later: reach this controller only if it still exists then.
    return manager->ShowRewardVideo([self = Engine::Ref<AdsController>(this)](bool completed) {
        if (AdsController* controller = self.get()) controller->CompleteMethod(completed);
    });
}

// `callBackFail` covers only a video that could not start. One that starts and is closed early
// runs neither callback.
void AdsController::ShowRewardVideo(std::function<void()> callBackReward, std::function<void()> callBackFail) {
    AdsManager* manager = Manager("ShowRewardVideo");
    const bool started = manager && manager->ShowRewardVideo([callBackReward](bool completed) {
        if (completed && callBackReward) callBackReward();
    });
    if (!started && callBackFail) callBackFail();
}

void AdsController::CompleteMethod(bool completed) {
    using Engine::PlayerPrefs;
    // Raised before the payout, so a listener that reads the profile here still sees the old
    // totals.
    OnRewardVideoClosed.Raise();
    if (!completed) {
        // An unfinished video cancels every pending reward; a flag left at 1 would be paid by the
        // next video watched, whatever that one was for.
        for (const char* flag : {kGiveDiamond, kWatchaddCoin, kTransferMissiles, kGiveBullets, kSkipLevel})
            PlayerPrefs::SetInt(flag, 0);
        PlayerPrefs::Save();
        return;
    }

    LogAnalytics(AnalyticsManager::Events::ShowedRewardedAd);
    Engine::Debug::Log("PlayerRewarded");
    Preferences* profile = _preferences.get();
    if (!profile) {   // Init has not run: nothing can be paid, so the flags stay for the next video
        Engine::Debug::LogError("AdsController.CompleteMethod: no player profile yet; rewards stay pending");
        return;
    }
    // The flags are tested one by one, not as alternatives, so a single video pays all that are
    // pending.
    if (Pending(kGiveDiamond)) {
        Engine::Debug::Log("RewardedDiamond");
        Clear(kGiveDiamond);
        // Diamonds have no notification of their own; PlayerTotals shows the new count because it
        // reads the profile every frame.
        profile->SetDiamonds(Plus(profile->Diamonds(), DiamondsReward));
    }
    if (Pending(kWatchaddCoin)) {
        Engine::Debug::Log("RewardedCoins");
        Clear(kWatchaddCoin);
        profile->SetScore(Plus(profile->Score(), CoinsReward));
        // Raised after the stock is set, so a listener already reads the new total.
        OnAddScore.Raise();
    }
    if (Pending(kTransferMissiles)) {
        Engine::Debug::Log("RewardedMissiles");
        Clear(kTransferMissiles);
        profile->SetMissiles(Plus(profile->Missiles(), MissilesReward));
        OnAddMissiles.Raise();
    }
    if (Pending(kGiveBullets)) {
        Engine::Debug::Log("RewardedBullets");
        Clear(kGiveBullets);
        profile->SetBullets(Plus(profile->Bullets(), BulletsReward));
        OnAddBullets.Raise();
    }
    if (Pending(kSkipLevel)) {
        Engine::Debug::Log("RewardedLevelSkiped");
        PlayerPrefs::SetInt(kSkipLevel, 0);
        // A skip pays nothing into the profile, so no profile save carries this flag. It is saved
        // here, before LevelComplete runs, so that the skip cannot be applied twice.
        PlayerPrefs::Save();
        const auto flows = Engine::Object::FindObjectsOfType<ILevelCompletion>();
        // The flag is already 0 at this point: a skip that finds no mission running is used up,
        // not kept for later.
        if (flows.empty())
            Engine::Debug::Log("AdsController: no mission is running; the level skip is not applied");
        else
            flows.front()->LevelComplete(true);
    }
    PlayerPrefs::Save();
}
