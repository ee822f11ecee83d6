#include "services/ads/AdsConfig.h"

AdsConfig ShippedAdsConfig() {
    AdsConfig config;
    config.AppKey = "a34e2957bf493c2b23eb8d838e10551d4f720886539b2810";
    // The game shows bottom banners (pause and settings panels), so banners are requested at start.
    config.IsBannerInitialization = true;
    return config;
}
