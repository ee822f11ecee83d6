#pragma once
// The base of ads services: keeps the callers of the interstitial and the rewarded video on screen.
// Each is one slot, so a newer show replaces an older pending caller, which is then never called.
// The slots are written by the show calls and read by the deliveries, all on the main thread.
//
// Each result is tied to the show it came from. The SDK ends every show it started with exactly one
// closing notification (closed or show failed), in order, so counting the closings on the SDK's
// thread numbers each notification with its show; counting the started shows on the main thread
// numbers each caller. A result whose number is not its caller's (a slow SDK thread that reports the
// last show after the next one began) is dropped instead of reaching the wrong caller.

#include "services/ads/AdsConfig.h"
#include "services/ads/IAdsService.h"

#include <atomic>
#include <cstdint>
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

    // SDK thread: the number of the show a notification belongs to; `closing` for the notification
    // that ends its show.
    uint64_t InterstitialShowOf(bool closing) { return ShowOf(_interstitialClosings, closing); }
    uint64_t RewardedShowOf(bool closing) { return ShowOf(_rewardedClosings, closing); }

    // Main thread: call the pending caller of show number `show`, if that is the one waiting, and
    // clear its slot.
    void DeliverInterstitial(uint64_t show);
    void DeliverRewardResult(uint64_t show, bool finished);

    const AdsConfig& adsConfig() const { return _adsConfig; }

protected:
    explicit AdsService(AdsConfig adsConfig) : _adsConfig(std::move(adsConfig)) {}

    // Main thread: keep `callback` as the caller of the show just asked for. `started` is whether the
    // SDK started a new show; a show it refused leaves the caller waiting on the one on screen.
    void KeepInterstitialCaller(InterstitialCallback callback, bool started);
    void KeepRewardCaller(RewardCallback callback, bool started);

    RewardCallback _onRewardCallback;
    InterstitialCallback _onInterstitialCallback;
    const AdsConfig _adsConfig;

private:
    static uint64_t ShowOf(std::atomic<uint64_t>& closings, bool closing) {
        return closing ? closings.fetch_add(1) + 1 : closings.load() + 1;
    }

    uint64_t _interstitialShows = 0, _rewardedShows = 0;         // main thread: shows started
    uint64_t _interstitialCallerShow = 0, _rewardCallerShow = 0; // main thread: the show each caller waits on
    std::atomic<uint64_t> _interstitialClosings{0}, _rewardedClosings{0};   // SDK thread
};

} // namespace Services::Ads
