#pragma once
// The ads configuration: the application key the mediation service issued and the SDK's switches.
// A data object, not a component; the values the game ships with come from ShippedAdsConfig().

#include <string>

struct AdsConfig {
    std::string AppKey;   // 48 lowercase hexadecimal characters; a secret of the deployment: never logged
    bool IsLogging = false;
    bool IsTesting = false;
    bool IsSafeArea = false;
    bool IsSmartBanner = false;
    bool IsTabletBanner = false;
    bool IsBannerAnimation = false;
    bool IsInterstitialAutoCache = true;
    bool IsRewardedVideoAutoCache = true;
    bool IsMrecInitialization = false;
    bool IsBannerInitialization = false;
    bool IsInterstitialInitialization = true;
    bool IsRewardedVideoInitialization = true;
};

// The configuration asset the game ships with.
AdsConfig ShippedAdsConfig();
