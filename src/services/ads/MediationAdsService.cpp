/*
 * Connects the game's advert requests to the AdMediation SDK and carries the SDK's notifications
 * back. Create sets the SDK's switches, registers the handlers and then initialises it. Requests
 * come from the main thread and look the SDK up on each call, so without one they do nothing or
 * return false. Notifications arrive on the SDK's thread and are logged there; those that can
 * settle a caller's wait are numbered with their show and queued for the main thread, where the
 * base class matches the number to the caller.
 */
#include "services/ads/MediationAdsService.h"

#include "platform/sdk/AdMediation.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/MainThreadDispatcher.h"

#include <fmt/ranges.h>

namespace Services::Ads {

using Engine::AdMediation;
using Engine::AdShowStyle;
using Engine::AdType;

namespace {
constexpr std::string_view kPlacement = AdMediation::kDefaultPlacement;
// The SDK's position codes for the banner view (-1: centred horizontally, -2: at the bottom) and
// the medium rectangle (-2, -2: centred on screen).
constexpr int kBannerViewX = -1, kBannerViewY = -2, kMrecViewX = -2, kMrecViewY = -2;

// fmt would print a bool in lower case; the log lines use the capitalised form.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Called from the notification handlers, so it runs on the SDK's thread, not the main one.
void Callback(std::string_view text) { Engine::Debug::Log(fmt::format("[AdsBridge] [Callback] {}", text)); }
void Mediation(std::string_view text) { Engine::Debug::Log(fmt::format("[AdsBridge] [Mediation] {}", text)); }
void PredictedEcpm(AdMediation& sdk, AdType type) {
    Engine::Debug::Log(fmt::format("[AdsBridge] GetPredictedEcpm({}): {}", Engine::AdTypeName(type), sdk.PredictedEcpm(type)));
}

// SDK thread: numbers the notification with its show (`closing` for one that ends it), then runs
// `deliver` with that number on the main thread at the dispatcher's next update, if the service is
// still there.
template <class Deliver>
void QueueDelivery(const std::weak_ptr<AdsService>& service, bool rewarded, bool closing, Deliver deliver) {
    // The strong pointer keeps the service alive while its counter is read; a service already gone
    // has no caller left to tell.
    std::shared_ptr<AdsService> now = service.lock();
    if (!now) return;
    // The number is taken now, not in the queued job: by the time the job runs, a later show may
    // have closed and moved the counter on.
    const uint64_t show = rewarded ? now->RewardedShowOf(closing) : now->InterstitialShowOf(closing);
    // The job holds only the weak pointer, so waiting in the queue does not prolong the service's
    // life.
    Engine::MainThreadDispatcher::Enqueue([service, show, deliver] {
        if (std::shared_ptr<AdsService> alive = service.lock()) deliver(*alive, show);
    });
}

AdMediation* Sdk() {
    AdMediation* sdk = AdMediation::Current();
    static bool reported = false;   // main thread only
    // The flag is static, so a missing SDK is reported once in the whole run, however many
    // requests follow.
    if (!sdk && !reported) {
        reported = true;
        Engine::Debug::LogError("[AdsBridge] no ad-mediation SDK in this world: adverts are off");
    }
    return sdk;
}
} // namespace

// Works in two steps because Initialise needs weak_from_this, which gives an empty pointer until a
// shared_ptr owns the object. Called from the constructor, it would leave the handlers unable to
// find the service.
std::shared_ptr<MediationAdsService> MediationAdsService::Create(AdsConfig adsConfig) {
    std::shared_ptr<MediationAdsService> service(new MediationAdsService(std::move(adsConfig)));
    service->Initialise();
    return service;
}

// Asks for the current SDK directly instead of through Sdk(), so shutting down without one logs no
// error.
MediationAdsService::~MediationAdsService() {
    // What the SDK has already raised still gets its log lines (a short run may end before its
    // thread got to them); deliveries it queues find the service gone and are dropped.
    if (AdMediation* sdk = AdMediation::Current()) {
        sdk->Flush();
        // Comes after the flush, as the handlers must still be registered to write those last
        // lines. The key is the same pointer SetMediationCallbacks registered them under.
        sdk->notifications().UnregisterAll(this);
    }
}

// Everything is set before the final Initialize call, so the SDK starts with its switches in
// place. Without an SDK the service still exists, but its requests have no effect.
void MediationAdsService::Initialise() {
    AdMediation* sdk = Sdk();
    if (!sdk) return;
    const AdsConfig& c = _adsConfig;
    sdk->SetLogLevel(c.IsLogging ? Engine::AdLogLevel::Verbose : Engine::AdLogLevel::None);
    sdk->SetTesting(c.IsTesting);
    sdk->SetUseSafeArea(c.IsSafeArea);
    sdk->SetSmartBanners(c.IsSmartBanner);
    sdk->SetTabletBanners(c.IsTabletBanner);
    sdk->SetBannerAnimation(c.IsBannerAnimation);
    sdk->SetLocationTracking(false);
    sdk->MuteVideosIfCallsMuted(true);
    sdk->SetChildDirectedTreatment(false);
    // Loaded notifications are wanted for precached interstitials too. ShowInterstitial still
    // turns those down, so a loaded line in the log does not by itself mean one can be shown.
    sdk->SetTriggerOnLoadedOnPrecache(AdType::Interstitial, true);
    sdk->SetAutoCache(AdType::Interstitial, c.IsInterstitialAutoCache);
    sdk->SetAutoCache(AdType::RewardedVideo, c.IsRewardedVideoAutoCache);
    // Registered before Initialize, so that the notification that ends initialisation and the
    // first loads are not missed.
    SetMediationCallbacks(*sdk);

    // Builds a set of flags from the switches. With the shipped configuration, interstitial,
    // banner and rewarded video are on and Mrec is off, so three types are joined.
    AdType types = AdType::None;
    if (c.IsInterstitialInitialization) types = types | AdType::Interstitial;
    if (c.IsBannerInitialization) types = types | AdType::Banner;
    if (c.IsRewardedVideoInitialization) types = types | AdType::RewardedVideo;
    if (c.IsMrecInitialization) types = types | AdType::Mrec;
    sdk->Initialize(c.AppKey, types);
}

// Registers one handler for each notification, all under this service as owner so that the
// destructor can remove them together. Handlers that deliver results capture the service weakly,
// those that query the SDK capture its pointer, and the rest only write a log line.
void MediationAdsService::SetMediationCallbacks(AdMediation& sdk) {
    Engine::AdMediationNotifications& n = sdk.notifications();
    const void* owner = this;
    AdMediation* s = &sdk;   // the SDK raising a notification is alive while it does
    const std::weak_ptr<AdsService> self = weak_from_this();
    // Makes a handler that logs just the notification's name. It keeps the bare pointer, so it
    // must be given a string literal, which lives as long as the program.
    auto plain = [](const char* name) {
        return [name] { Callback(fmt::format("{}()", name)); };
    };

    n.OnInitializationFinished.Register(owner, [s](const std::vector<std::string>& errors) {
        OnInitializationFinished(*s, errors);
    });
    n.OnAdRevenueReceived.Register(owner, [](const Engine::AdRevenue& revenue) { OnAdRevenueReceived(revenue); });

    n.OnMrecLoaded.Register(owner, [s](bool isPrecache) { OnMrecLoaded(*s, isPrecache); });
    n.OnMrecFailedToLoad.Register(owner, plain("OnMrecFailedToLoad"));
    n.OnMrecShown.Register(owner, plain("OnMrecShown"));
    n.OnMrecShowFailed.Register(owner, plain("OnMrecShowFailed"));
    n.OnMrecClicked.Register(owner, plain("OnMrecClicked"));
    n.OnMrecExpired.Register(owner, plain("OnMrecExpired"));

    n.OnBannerLoaded.Register(owner, [s](int height, bool precache) { OnBannerLoaded(*s, height, precache); });
    n.OnBannerFailedToLoad.Register(owner, plain("OnBannerFailedToLoad"));
    n.OnBannerShown.Register(owner, plain("OnBannerShown"));
    n.OnBannerShowFailed.Register(owner, plain("OnBannerShowFailed"));
    n.OnBannerClicked.Register(owner, plain("OnBannerClicked"));
    n.OnBannerExpired.Register(owner, plain("OnBannerExpired"));

    n.OnInterstitialLoaded.Register(owner, [s](bool isPrecache) { OnInterstitialLoaded(*s, isPrecache); });
    n.OnInterstitialFailedToLoad.Register(owner, plain("OnInterstitialFailedToLoad"));
    n.OnInterstitialShown.Register(owner, plain("OnInterstitialShown"));
    n.OnInterstitialShowFailed.Register(owner, [self] { OnInterstitialShowFailed(self); });
    n.OnInterstitialClosed.Register(owner, [self] { OnInterstitialClosed(self); });
    n.OnInterstitialClicked.Register(owner, plain("OnInterstitialClicked"));
    n.OnInterstitialExpired.Register(owner, plain("OnInterstitialExpired"));

    n.OnRewardedVideoLoaded.Register(owner, [s](bool isPrecache) { OnRewardedVideoLoaded(*s, isPrecache); });
    n.OnRewardedVideoFailedToLoad.Register(owner, plain("OnRewardedVideoFailedToLoad"));
    n.OnRewardedVideoShown.Register(owner, plain("OnRewardedVideoShown"));
    n.OnRewardedVideoShowFailed.Register(owner, [self] { OnRewardedVideoShowFailed(self); });
    n.OnRewardedVideoClosed.Register(owner, [self](bool finished) { OnRewardedVideoClosed(self, finished); });
    n.OnRewardedVideoFinished.Register(owner, [self](double amount, const std::string& name) {
        OnRewardedVideoFinished(self, amount, name);
    });
    n.OnRewardedVideoClicked.Register(owner, plain("OnRewardedVideoClicked"));
    n.OnRewardedVideoExpired.Register(owner, plain("OnRewardedVideoExpired"));
}

// --- requests -------------------------------------------------------------------------------------

bool MediationAdsService::ShowInterstitial(InterstitialCallback callback) {
    AdMediation* sdk = Sdk();
    if (!sdk) return false;
    // All three conditions must hold: an advert is loaded, the placement allows it, and it is not
    // a precached one.
    if (sdk->IsLoaded(AdType::Interstitial) && sdk->CanShow(AdType::Interstitial, kPlacement) &&
        !sdk->IsPrecache(AdType::Interstitial)) {
        const bool started = sdk->Show(AdShowStyle::Interstitial);
        // Storing the caller after Show is early enough even if the advert closes at once: the
        // result waits for the dispatcher on this same main thread, so it cannot run before this
        // line.
        KeepInterstitialCaller(std::move(callback), started);
        return true;
    }
    // With automatic caching on, the SDK fetches the next advert itself; only without it must a
    // load be asked for here, ready for a later attempt. The callback is not kept in this case.
    if (!sdk->IsAutoCacheEnabled(AdType::Interstitial)) sdk->Cache(AdType::Interstitial);
    return false;
}

// More than a query: when nothing can be shown and automatic caching is off, it also starts a
// load, so asking again later may succeed. Unlike ShowInterstitial, it accepts a precached video.
bool MediationAdsService::IsCanShowRewardVideo() {
    AdMediation* sdk = Sdk();
    if (!sdk) return false;
    if (sdk->IsLoaded(AdType::RewardedVideo) && sdk->CanShow(AdType::RewardedVideo, kPlacement)) return true;
    if (!sdk->IsAutoCacheEnabled(AdType::RewardedVideo)) sdk->Cache(AdType::RewardedVideo);
    return false;
}

// When no video is ready, the callback is neither kept nor called, so the caller must act on the
// false result.
bool MediationAdsService::ShowRewardVideo(RewardCallback callback) {
    if (!IsCanShowRewardVideo()) return false;
    // Sdk() can be used without a check because IsCanShowRewardVideo has just returned true, which
    // it does only when there is an SDK.
    const bool started = Sdk()->Show(AdShowStyle::RewardedVideo);
    KeepRewardCaller(std::move(callback), started);
    return true;
}

void MediationAdsService::ShowBanner(BannerStyle style) {
    switch (style) {
    case BannerStyle::Top: ShowBannerTop(); break;
    case BannerStyle::Bottom: ShowBannerBottom(); break;
    case BannerStyle::Left: ShowBannerLeft(); break;
    case BannerStyle::Right: ShowBannerRight(); break;
    // An enum can hold a number outside its named values, for instance after a cast from an
    // integer.
    default: break;   // not a style: nothing is shown
    }
}

void MediationAdsService::HideBanner() {
    if (AdMediation* sdk = Sdk()) sdk->Hide(AdType::Banner);
}

void MediationAdsService::ShowBannerBottom() {
    if (AdMediation* sdk = Sdk()) sdk->Show(AdShowStyle::BannerBottom, kPlacement);
}
void MediationAdsService::ShowBannerTop() {
    if (AdMediation* sdk = Sdk()) sdk->Show(AdShowStyle::BannerTop, kPlacement);
}
void MediationAdsService::ShowBannerLeft() {
    if (AdMediation* sdk = Sdk()) sdk->Show(AdShowStyle::BannerLeft, kPlacement);
}
void MediationAdsService::ShowBannerRight() {
    if (AdMediation* sdk = Sdk()) sdk->Show(AdShowStyle::BannerRight, kPlacement);
}
void MediationAdsService::ShowBannerView() {
    if (AdMediation* sdk = Sdk()) sdk->ShowBannerView(kBannerViewX, kBannerViewY, kPlacement);
}
// Hides the same advert type as HideBanner, so either call hides a banner however it was shown.
void MediationAdsService::HideBannerView() {
    if (AdMediation* sdk = Sdk()) sdk->Hide(AdType::Banner);
}
void MediationAdsService::ShowMrecView() {
    if (AdMediation* sdk = Sdk()) sdk->ShowMrecView(kMrecViewX, kMrecViewY, kPlacement);
}
void MediationAdsService::HideMrecView() {
    if (AdMediation* sdk = Sdk()) sdk->Hide(AdType::Mrec);
}
// Acts on the banner type alone; interstitials and rewarded videos are left as they are.
void MediationAdsService::Disable() {
    if (AdMediation* sdk = Sdk()) sdk->Destroy(AdType::Banner);
}

// --- notifications (SDK thread) -------------------------------------------------------------------

void MediationAdsService::OnInitializationFinished(AdMediation& sdk, const std::vector<std::string>& errors) {
    Callback(fmt::format("OnInitializationFinished(errors:[{}])", fmt::join(errors, ", ")));
    LogDiagnostics(sdk);
}

void MediationAdsService::OnAdRevenueReceived(const Engine::AdRevenue& revenue) {
    Callback(fmt::format("OnAdRevenueReceived({})", revenue.ToJson()));
}

void MediationAdsService::OnMrecLoaded(AdMediation& sdk, bool isPrecache) {
    Callback(fmt::format("OnMrecLoaded(bool isPrecache:{})", TrueFalse(isPrecache)));
    PredictedEcpm(sdk, AdType::Mrec);
}

void MediationAdsService::OnBannerLoaded(AdMediation& sdk, int height, bool precache) {
    Callback(fmt::format("OnBannerLoaded(int height:{}, bool precache:{})", height, TrueFalse(precache)));
    PredictedEcpm(sdk, AdType::Banner);
}

void MediationAdsService::OnInterstitialLoaded(AdMediation& sdk, bool isPrecache) {
    Callback(fmt::format("OnInterstitialLoaded(bool isPrecache:{})", TrueFalse(isPrecache)));
    PredictedEcpm(sdk, AdType::Interstitial);
}

// Delivers exactly as a normal close does, so the game carries on even when the advert never
// appeared. The interstitial callback has no argument to tell the two apart.
void MediationAdsService::OnInterstitialShowFailed(const std::weak_ptr<AdsService>& service) {
    Callback("OnInterstitialShowFailed()");
    QueueDelivery(service, false, true, [](AdsService& s, uint64_t show) { s.DeliverInterstitial(show); });
}

// The two flags say that this is not a rewarded video and that the notification ends its show,
// which moves the closing counter on.
void MediationAdsService::OnInterstitialClosed(const std::weak_ptr<AdsService>& service) {
    Callback("OnInterstitialClosed()");
    QueueDelivery(service, false, true, [](AdsService& s, uint64_t show) { s.DeliverInterstitial(show); });
}

void MediationAdsService::OnRewardedVideoLoaded(AdMediation& sdk, bool isPrecache) {
    Callback(fmt::format("OnRewardedVideoLoaded(bool isPrecache:{})", TrueFalse(isPrecache)));
    PredictedEcpm(sdk, AdType::RewardedVideo);
}

// Counting keeps later numbers right: if show 1 failed uncounted, the closing of show 2 would be
// numbered 1 and its result dropped.
void MediationAdsService::OnRewardedVideoShowFailed(const std::weak_ptr<AdsService>& service) {
    Callback("OnRewardedVideoShowFailed()");
    // It delivers nothing (its caller waits for a later show), but it ends its show.
    if (std::shared_ptr<AdsService> alive = service.lock()) alive->RewardedShowOf(true);
}

// For a video watched to the end, OnRewardedVideoFinished has usually settled the caller already;
// this result then finds the slot empty and calls nobody. For one left early, it is what brings
// the caller its false.
void MediationAdsService::OnRewardedVideoClosed(const std::weak_ptr<AdsService>& service, bool finished) {
    Callback(fmt::format("OnRewardedVideoClosed(bool finished:{})", TrueFalse(finished)));
    QueueDelivery(service, true, true,
                  [finished](AdsService& s, uint64_t show) { s.DeliverRewardResult(show, finished); });
}

// Does not end the show, so it reads the counter without moving it. In the first show the count is
// 0 and the number is 1; the closing that follows also gets 1. This works only while the finish is
// reported before the closing. The amount and name are logged but not passed to the caller.
void MediationAdsService::OnRewardedVideoFinished(const std::weak_ptr<AdsService>& service, double amount,
                                                  const std::string& name) {
    Callback(fmt::format("OnRewardedVideoFinished(double amount:{}, string name:{})", amount, name));
    QueueDelivery(service, true, false, [](AdsService& s, uint64_t show) { s.DeliverRewardResult(show, true); });
}

// Writes a snapshot of the SDK's state once initialisation has ended, on the SDK's thread. It only
// reads, so lines can be added or removed without affecting adverts.
void MediationAdsService::LogDiagnostics(AdMediation& sdk) {
    Mediation(fmt::format("IsAutoCacheEnabled(Banner): {}", TrueFalse(sdk.IsAutoCacheEnabled(AdType::Banner))));
    Mediation(fmt::format("IsInitialized(Banner): {}", TrueFalse(sdk.IsInitialized(AdType::Banner))));
    Mediation(fmt::format("IsSmartBannersEnabled: {}", TrueFalse(sdk.IsSmartBannersEnabled())));
    Mediation(fmt::format("UserId: {}", sdk.UserId()));
    Mediation(fmt::format("SegmentId: {}", sdk.SegmentId()));
    Mediation(fmt::format("RewardParameters({}): {}", kPlacement, sdk.RewardParametersJson(kPlacement)));
    Mediation(fmt::format("NativeSdkVersion: {}", sdk.NativeSdkVersion()));
    for (AdType type : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner, AdType::Mrec})
        Mediation(fmt::format("Networks({}): {}", Engine::AdTypeName(type), fmt::join(sdk.Networks(type), ", ")));
}

} // namespace Services::Ads
