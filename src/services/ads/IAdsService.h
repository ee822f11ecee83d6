#pragma once
// The adverts the game can ask for. Results arrive later, on the main thread.

#include <cstdint>
#include <functional>

namespace Services::Ads {

class IAdsService {
public:
    enum class BannerStyle : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
    using InterstitialCallback = std::function<void()>;
    // true when the video was watched to the end.
    using RewardCallback = std::function<void(bool)>;

    virtual ~IAdsService() = default;

    // true when an interstitial was started; `callback` then runs once it has closed or failed.
    virtual bool ShowInterstitial(InterstitialCallback callback) = 0;
    virtual void ShowBanner(BannerStyle style) = 0;
    virtual void HideBanner() = 0;
    // true when a video was started; `callback` then runs at most once with its outcome.
    virtual bool ShowRewardVideo(RewardCallback callback) = 0;
    virtual bool IsCanShowRewardVideo() = 0;
};

} // namespace Services::Ads
