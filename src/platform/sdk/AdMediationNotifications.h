#pragma once
// Every notification the ad-mediation SDK raises, one field each. The SDK raises them from its
// worker thread; handlers must not touch game state there (queue work on the main-thread dispatcher).

#include "platform/sdk/AdNotification.h"
#include "platform/sdk/AdRevenue.h"

#include <string>
#include <vector>

namespace Engine {

struct AdMediationNotifications {
    // Initialisation finished; the texts of whatever went wrong, empty on success.
    AdNotification<const std::vector<std::string>&> OnInitializationFinished;
    AdNotification<const AdRevenue&> OnAdRevenueReceived;

    AdNotification<bool /*isPrecache*/> OnMrecLoaded;
    AdNotification<> OnMrecFailedToLoad, OnMrecShown, OnMrecShowFailed, OnMrecClicked, OnMrecExpired;

    AdNotification<int /*height in pixels*/, bool /*isPrecache*/> OnBannerLoaded;
    AdNotification<> OnBannerFailedToLoad, OnBannerShown, OnBannerShowFailed, OnBannerClicked, OnBannerExpired;

    AdNotification<bool /*isPrecache*/> OnInterstitialLoaded;
    AdNotification<> OnInterstitialFailedToLoad, OnInterstitialShown, OnInterstitialShowFailed,
        OnInterstitialClosed, OnInterstitialClicked, OnInterstitialExpired;

    AdNotification<bool /*isPrecache*/> OnRewardedVideoLoaded;
    AdNotification<> OnRewardedVideoFailedToLoad, OnRewardedVideoShown, OnRewardedVideoShowFailed;
    AdNotification<bool /*finished*/> OnRewardedVideoClosed;
    AdNotification<double /*amount*/, const std::string& /*reward name*/> OnRewardedVideoFinished;
    AdNotification<> OnRewardedVideoClicked, OnRewardedVideoExpired;

    // Removes every handler `owner` registered, waiting for any of them that is running.
    void UnregisterAll(const void* owner);
    size_t handlerCount() const;
};

} // namespace Engine
