#pragma once
// The ads service over the ad-mediation SDK. Creating it configures and initialises the SDK (once
// per process); every SDK notification writes a debug line on the SDK's thread, and the closing
// ones queue the delivery of the pending caller on the main-thread dispatcher. Without an SDK in the
// world the service logs that once and answers every request with false.

#include "services/ads/AdsService.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AdMediation;
struct AdRevenue;
} // namespace Engine

namespace Services::Ads {

class MediationAdsService final : public AdsService {
public:
    // Builds the service and initialises the SDK with `adsConfig`.
    static std::shared_ptr<MediationAdsService> Create(AdsConfig adsConfig);
    ~MediationAdsService() override;

    bool ShowInterstitial(InterstitialCallback callback) override;
    void ShowBanner(BannerStyle style) override;
    void HideBanner() override;
    bool ShowRewardVideo(RewardCallback callback) override;
    bool IsCanShowRewardVideo() override;

    void ShowBannerBottom();
    void ShowBannerTop();
    void ShowBannerLeft();
    void ShowBannerRight();
    void ShowBannerView();
    void HideBannerView();
    void ShowMrecView();
    void HideMrecView();
    void Disable();

private:
    explicit MediationAdsService(AdsConfig adsConfig) : AdsService(std::move(adsConfig)) {}
    void Initialise();
    void SetMediationCallbacks(Engine::AdMediation& sdk);

    // The SDK's notifications. They run on the SDK's thread: log lines and queued work only.
    static void OnInitializationFinished(Engine::AdMediation& sdk, const std::vector<std::string>& errors);
    static void OnAdRevenueReceived(const Engine::AdRevenue& revenue);
    static void OnMrecLoaded(Engine::AdMediation& sdk, bool isPrecache);
    static void OnBannerLoaded(Engine::AdMediation& sdk, int height, bool precache);
    static void OnInterstitialLoaded(Engine::AdMediation& sdk, bool isPrecache);
    static void OnInterstitialShowFailed(const std::weak_ptr<AdsService>& service);
    static void OnInterstitialClosed(const std::weak_ptr<AdsService>& service);
    static void OnRewardedVideoLoaded(Engine::AdMediation& sdk, bool isPrecache);
    static void OnRewardedVideoShowFailed(const std::weak_ptr<AdsService>& service);
    static void OnRewardedVideoClosed(const std::weak_ptr<AdsService>& service, bool finished);
    static void OnRewardedVideoFinished(const std::weak_ptr<AdsService>& service, double amount,
                                        const std::string& name);
    static void LogDiagnostics(Engine::AdMediation& sdk);
};

} // namespace Services::Ads
