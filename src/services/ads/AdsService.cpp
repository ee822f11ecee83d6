/*
 * Holds one pending caller for each kind of advert, with the number of the show it waits on, and
 * runs it when a result with that number arrives. The Keep methods fill a slot after a show
 * request and the Deliver methods empty it, so a caller runs at most once.
 */
#include "services/ads/AdsService.h"

#include "platform/runtime/Debug.h"

namespace Services::Ads {

namespace {
void LogDropped(const char* what, uint64_t show, uint64_t waiting) {
    Engine::Debug::Log(fmt::format("[AdsBridge] the result of {} show {} came after show {} began; it is dropped",
                                   what, show, waiting));
}
} // namespace

void AdsService::KeepInterstitialCaller(InterstitialCallback callback, bool started) {
    if (started) ++_interstitialShows;
    _onInterstitialCallback = std::move(callback);
    _interstitialCallerShow = _interstitialShows;
}

void AdsService::KeepRewardCaller(RewardCallback callback, bool started) {
    if (started) ++_rewardedShows;
    _onRewardCallback = std::move(callback);
    _rewardCallerShow = _rewardedShows;
}

void AdsService::DeliverInterstitial(uint64_t show) {
    if (show != _interstitialCallerShow) {
        if (_onInterstitialCallback) LogDropped("interstitial", show, _interstitialCallerShow);
        return;
    }
    // Cleared before the call, so a caller that shows the next advert from its callback keeps it.
    InterstitialCallback callback = std::move(_onInterstitialCallback);
    // A moved-from std::function may still hold something, so the slot is emptied explicitly;
    // otherwise a second result for the same show could call again.
    _onInterstitialCallback = nullptr;
    if (callback) callback();
}

void AdsService::DeliverRewardResult(uint64_t show, bool finished) {
    if (show != _rewardCallerShow) {
        if (_onRewardCallback) LogDropped("rewarded video", show, _rewardCallerShow);
        return;
    }
    RewardCallback callback = std::move(_onRewardCallback);
    _onRewardCallback = nullptr;
    if (callback) callback(finished);
}

} // namespace Services::Ads
