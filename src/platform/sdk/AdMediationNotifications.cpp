/*
 * Applies one operation to the whole set of ad notifications: dropping an owner from all of them,
 * or adding up their handlers. Both methods hand a lambda to one visitor template, which takes
 * const and non-const objects alike. Each notification locks itself in turn, so the total is not a
 * snapshot of a single moment.
 */
#include "platform/sdk/AdMediationNotifications.h"

namespace Engine {

namespace {
// Applies `visit` to every notification field, in declaration order.
template <class Notifications, class Visit>
void ForEach(Notifications& n, Visit&& visit) {
    // A field added to the struct must be listed here too, or UnregisterAll would leave its
    // handlers registered and the count would miss them.
    visit(n.OnInitializationFinished);
    visit(n.OnAdRevenueReceived);
    visit(n.OnMrecLoaded);
    visit(n.OnMrecFailedToLoad);
    visit(n.OnMrecShown);
    visit(n.OnMrecShowFailed);
    visit(n.OnMrecClicked);
    visit(n.OnMrecExpired);
    visit(n.OnBannerLoaded);
    visit(n.OnBannerFailedToLoad);
    visit(n.OnBannerShown);
    visit(n.OnBannerShowFailed);
    visit(n.OnBannerClicked);
    visit(n.OnBannerExpired);
    visit(n.OnInterstitialLoaded);
    visit(n.OnInterstitialFailedToLoad);
    visit(n.OnInterstitialShown);
    visit(n.OnInterstitialShowFailed);
    visit(n.OnInterstitialClosed);
    visit(n.OnInterstitialClicked);
    visit(n.OnInterstitialExpired);
    visit(n.OnRewardedVideoLoaded);
    visit(n.OnRewardedVideoFailedToLoad);
    visit(n.OnRewardedVideoShown);
    visit(n.OnRewardedVideoShowFailed);
    visit(n.OnRewardedVideoClosed);
    visit(n.OnRewardedVideoFinished);
    visit(n.OnRewardedVideoClicked);
    visit(n.OnRewardedVideoExpired);
}
} // namespace

void AdMediationNotifications::UnregisterAll(const void* owner) {
    ForEach(*this, [owner](auto& notification) { notification.Unregister(owner); });
}

size_t AdMediationNotifications::handlerCount() const {
    size_t count = 0;
    ForEach(*this, [&count](const auto& notification) { count += notification.handlerCount(); });
    return count;
}

} // namespace Engine
