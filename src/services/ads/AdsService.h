#pragma once
// The base of ads services: keeps the callers of the interstitial and the rewarded video on screen.
// Each is one slot, so a newer show replaces an older pending caller, which is then never called.
// The slots are written by the show calls and read by the deliveries, all on the main thread.

#include "services/ads/AdsConfig.h"
#include "services/ads/IAdsService.h"

#include <memory>

namespace Services::Ads {

// Shared ownership lets work queued for the main thread find out that its service has gone.
class AdsService : public IAdsService, public std::enable_shared_from_this<AdsService> {
public:
    bool ShowInterstitial(InterstitialCallback callback) override = 0;
    void ShowBanner(BannerStyle style) override = 0;
    void HideBanner() override = 0;
    bool ShowRewardVideo(RewardCallback callback) override = 0;
    bool IsCanShowRewardVideo() override = 0;

    // Main thread: call the pending caller, if any, and clear its slot.
    void DeliverInterstitial();
    void DeliverRewardResult(bool finished);

    const AdsConfig& adsConfig() const { return _adsConfig; }

protected:
    explicit AdsService(AdsConfig adsConfig) : _adsConfig(std::move(adsConfig)) {}

    RewardCallback _onRewardCallback;
    InterstitialCallback _onInterstitialCallback;
    const AdsConfig _adsConfig;
};

} // namespace Services::Ads
