/*
 * Passes advert requests to the mediation service when it exists and the network is reachable;
 * otherwise they return false or do nothing. Start builds the service from the configuration,
 * which must be set before that.
 */
#include "monetization/AdsManager.h"

#include "monetization/AnalyticsManager.h"
#include "platform/runtime/Application.h"
#include "services/ads/MediationAdsService.h"

namespace {
void LogAdsEvent(AnalyticsManager::Events events) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(events);
}
} // namespace

void AdsManager::Start() { _adsService = Services::Ads::MediationAdsService::Create(_adsConfig); }

bool AdsManager::IsInternetConnection() {
    return Engine::Application::internetReachability() != Engine::NetworkReachability::NotReachable;
}

bool AdsManager::ShowInterstitial() {
    // Logged ahead of the network check, so this event counts attempts, while the second waits for
    // the service's callback.
    LogAdsEvent(AnalyticsManager::Events::CanShowInterstitialAd);
    return ShowInterstitial([] { LogAdsEvent(AnalyticsManager::Events::ShowedInterstitialAd); });
}

bool AdsManager::ShowInterstitial(std::function<void()> callback) {
    // The && stops at a failed check, so a null service is never called and `callback` is dropped
    // without running.
    return CanRequest() && _adsService->ShowInterstitial(std::move(callback));
}

void AdsManager::ShowBanner(BannerStyle style) {
    if (CanRequest()) _adsService->ShowBanner(style);
}

void AdsManager::HideBanner() {
    // Skips CanRequest so that a banner shown earlier can still be taken down after the connection
    // drops.
    if (_adsService) _adsService->HideBanner();
}

bool AdsManager::ShowRewardVideo(std::function<void(bool)> callback) {
    return CanRequest() && _adsService->ShowRewardVideo(std::move(callback));
}

bool AdsManager::IsCanShowRewardVideo() { return CanRequest() && _adsService->IsCanShowRewardVideo(); }
