#pragma once
// Owns the ads service for the whole run and refuses every advert request while the device has no
// network. Before it has started (no service yet) every request is refused the same way.

#include "core/DontDestroyBehaviour.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/IAdsService.h"

#include <functional>
#include <memory>

class AdsManager : public DontDestroyBehaviour<AdsManager> {
public:
    using BannerStyle = Services::Ads::IAdsService::BannerStyle;

    // The configuration asset; set by the scene before the component starts.
    void SetAdsConfig(AdsConfig adsConfig) { _adsConfig = std::move(adsConfig); }
    const AdsConfig& adsConfig() const { return _adsConfig; }

    // Creates the service, which initialises the ad-mediation SDK.
    void Start() override;

    // Reachable over carrier data or a local network.
    static bool IsInternetConnection();

    // Logs CanShowInterstitialAd, and ShowedInterstitialAd once the interstitial has gone.
    bool ShowInterstitial();
    bool ShowInterstitial(std::function<void()> callback);
    void ShowBanner(BannerStyle style);
    // Needs no network.
    void HideBanner();
    bool ShowRewardVideo(std::function<void(bool)> callback);
    bool IsCanShowRewardVideo();

    // Null before Start.
    Services::Ads::IAdsService* AdsService() const { return _adsService.get(); }

private:
    bool CanRequest() const { return _adsService && IsInternetConnection(); }

    AdsConfig _adsConfig;
    std::shared_ptr<Services::Ads::IAdsService> _adsService;
};
