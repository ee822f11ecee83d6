#include "services/ads/AdsService.h"

namespace Services::Ads {

void AdsService::DeliverInterstitial() {
    // Cleared before the call, so a caller that shows the next advert from its callback keeps it.
    InterstitialCallback callback = std::move(_onInterstitialCallback);
    _onInterstitialCallback = nullptr;
    if (callback) callback();
}

void AdsService::DeliverRewardResult(bool finished) {
    RewardCallback callback = std::move(_onRewardCallback);
    _onRewardCallback = nullptr;
    if (callback) callback(finished);
}

} // namespace Services::Ads
