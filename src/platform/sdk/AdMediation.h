#pragma once
// The ad-mediation SDK: configuration switches, initialisation with an application key and a set of
// ad types, load and show queries, caching, showing interstitials, rewarded videos, banners and
// medium rectangles, the notifications of AdMediationNotifications and an analytics event log.
//
// The SDK is an engine module of the world; AdMediation::Current() is the current world's. Calls
// come from the main thread; the queries are also safe from the SDK's own notification handlers.
// Outcomes of loads and shows arrive later, as notifications raised on the SDK's worker thread.

#include "platform/sdk/AdMediationNotifications.h"
#include "platform/runtime/EngineModule.h"
#include "platform/sdk/KeyedTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Ad types; combine them with | for Initialize.
enum class AdType : uint32_t { None = 0, Interstitial = 1, Banner = 2, RewardedVideo = 4, Mrec = 8 };
constexpr AdType operator|(AdType a, AdType b) {
    return static_cast<AdType>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Includes(AdType set, AdType type) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(type)) != 0;
}
// "Interstitial", "Banner", "RewardedVideo", "Mrec"; a set joins its names with ", ".
std::string AdTypeName(AdType type);

enum class AdShowStyle { Interstitial, RewardedVideo, BannerBottom, BannerTop, BannerLeft, BannerRight };
enum class AdLogLevel { None, Debug, Verbose };

class AdMediation : public EngineModule {
public:
    // The placement every advert of the game is shown for.
    static constexpr std::string_view kDefaultPlacement = "default";

    // The SDK of the current world; null when there is none.
    static AdMediation* Current();

    // --- configuration (before Initialize) ----------------------------------------------------
    virtual void SetLogLevel(AdLogLevel level) = 0;
    virtual void SetTesting(bool on) = 0;
    virtual void SetUseSafeArea(bool on) = 0;
    virtual void SetSmartBanners(bool on) = 0;
    virtual void SetTabletBanners(bool on) = 0;
    virtual void SetBannerAnimation(bool on) = 0;
    virtual void SetLocationTracking(bool on) = 0;
    virtual void MuteVideosIfCallsMuted(bool on) = 0;
    virtual void SetChildDirectedTreatment(bool on) = 0;
    // Whether a precached advert of `type` raises the loaded notification too (off by default).
    virtual void SetTriggerOnLoadedOnPrecache(AdType type, bool on) = 0;
    // Whether the SDK loads adverts of `type` by itself (on by default).
    virtual void SetAutoCache(AdType type, bool on) = 0;

    // Registration: on the main thread, before or after Initialize.
    AdMediationNotifications& notifications() { return _notifications; }
    // Returns once every notification raised so far has reached its handlers (main thread, never
    // from a handler). An owner about to unregister calls it so that nothing already raised is lost.
    virtual void Flush() = 0;

    // `types` is a set of AdType. The initialised notification follows on the worker thread.
    virtual void Initialize(std::string_view appKey, AdType types) = 0;

    // --- queries ------------------------------------------------------------------------------
    virtual bool IsInitialized(AdType type) const = 0;
    virtual bool IsLoaded(AdType type) const = 0;
    virtual bool CanShow(AdType type, std::string_view placement) const = 0;
    // A precached advert is a cheap stand-in the SDK keeps while it loads a better one.
    virtual bool IsPrecache(AdType type) const = 0;
    virtual bool IsAutoCacheEnabled(AdType type) const = 0;

    // --- loading and showing ------------------------------------------------------------------
    // Starts a load of `type` unless one is loaded or loading.
    virtual void Cache(AdType type) = 0;
    // Starts showing; true when the advert was started (its outcome comes as notifications).
    virtual bool Show(AdShowStyle style, std::string_view placement = {}) = 0;
    // The banner or the medium rectangle at the SDK's position codes (negative codes: see backends).
    virtual bool ShowBannerView(int x, int y, std::string_view placement) = 0;
    virtual bool ShowMrecView(int x, int y, std::string_view placement) = 0;
    // Hides a banner or medium rectangle; Destroy also drops what was loaded for it.
    virtual void Hide(AdType type) = 0;
    virtual void Destroy(AdType type) = 0;

    // --- diagnostics --------------------------------------------------------------------------
    virtual bool IsSmartBannersEnabled() const = 0;
    virtual std::string UserId() const = 0;
    virtual int64_t SegmentId() const = 0;
    virtual std::string RewardParametersJson(std::string_view placement) const = 0;
    virtual std::string NativeSdkVersion() const = 0;
    virtual std::vector<std::string> Networks(AdType type) const = 0;
    // Expected earnings per thousand impressions of what is loaded for `type`; 0 when nothing is.
    virtual double PredictedEcpm(AdType type) const = 0;

    // --- analytics ----------------------------------------------------------------------------
    // One event with its parameters (or none); the SDK relies on nothing and answers nothing.
    virtual void LogEvent(std::string_view name, const EventParameters* parameters) = 0;

protected:
    AdMediationNotifications _notifications;
};

} // namespace Engine
