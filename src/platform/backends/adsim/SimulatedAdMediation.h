#pragma once
// Our own ad-mediation SDK: a local simulator behind the AdMediation interface. Adverts "load" after
// a delay, show full screen for a set time (or until Close() on a front end with a close button),
// and report every outcome from the simulator's worker thread. What happens — fill, no fill, failed
// shows, early closes, precached stand-ins — follows AdSimSettings::behaviour. Loads need the network
// (Application::internetReachability()); offline they fail and auto-cache retries later.
//
// Add it to the world as a module; it follows the world's unscaled time, at the end of each frame
// (so what a frame's notifications queue for the main thread runs in the next frame).

#include "platform/sdk/AdMediation.h"
#include "platform/backends/adsim/AdEventLogFile.h"
#include "platform/backends/adsim/AdSimSettings.h"
#include "platform/backends/adsim/AdSimWorker.h"

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>

namespace Engine {

class SimulatedAdMediation final : public AdMediation {
public:
    // The advert on screen, for a front end's panel.
    struct ShowingAdvert {
        AdType type = AdType::None;   // Interstitial or RewardedVideo
        double duration = 0.0;        // seconds
        double secondsLeft = 0.0;     // 0 once it has run its length
        bool precache = false;
    };
    // A banner or medium rectangle.
    struct ViewState {
        bool requested = false;   // asked to show and not hidden since
        bool visible = false;     // on screen
        bool loaded = false;
        AdShowStyle position = AdShowStyle::BannerBottom;   // banners shown with a style
        int x = 0, y = 0;                                   // views shown with position codes
    };

    explicit SimulatedAdMediation(AdSimSettings settings = {});

    void OnAttach(World& world) override { _world = &world; }
    void EndFrame() override;

    // Moves the simulation on to `now`, in seconds of unscaled time (the world does it every frame).
    void Advance(double now);
    // Returns once every notification and event-log line produced so far has been handled (while
    // notifications are held: once the one being handled is done).
    void Flush() override;
    // Holds back every notification from now on, as a lagging SDK thread does; HoldNotifications(false)
    // releases them, in order. Event-log lines wait with them.
    void HoldNotifications(bool hold) { _worker.Hold(hold); }

    void SetBehaviour(AdSimBehaviour behaviour);
    AdSimBehaviour behaviour() const;
    const AdSimSettings& settings() const { return _settings; }

    std::optional<ShowingAdvert> Showing() const;
    // The player closes the advert on screen: a rewarded video closed before its end pays nothing.
    void Close();
    // The player taps the advert on screen (or the visible banner).
    void Click();
    ViewState Banner() const;
    ViewState Mrec() const;

    // --- AdMediation --------------------------------------------------------------------------
    void SetLogLevel(AdLogLevel level) override;
    void SetTesting(bool on) override;
    void SetUseSafeArea(bool on) override;
    void SetSmartBanners(bool on) override;
    void SetTabletBanners(bool on) override;
    void SetBannerAnimation(bool on) override;
    void SetLocationTracking(bool on) override;
    void MuteVideosIfCallsMuted(bool on) override;
    void SetChildDirectedTreatment(bool on) override;
    void SetTriggerOnLoadedOnPrecache(AdType type, bool on) override;
    void SetAutoCache(AdType type, bool on) override;
    void Initialize(std::string_view appKey, AdType types) override;
    bool IsInitialized(AdType type) const override;
    bool IsLoaded(AdType type) const override;
    bool CanShow(AdType type, std::string_view placement) const override;
    bool IsPrecache(AdType type) const override;
    bool IsAutoCacheEnabled(AdType type) const override;
    void Cache(AdType type) override;
    bool Show(AdShowStyle style, std::string_view placement = {}) override;
    bool ShowBannerView(int x, int y, std::string_view placement) override;
    bool ShowMrecView(int x, int y, std::string_view placement) override;
    void Hide(AdType type) override;
    void Destroy(AdType type) override;
    bool IsSmartBannersEnabled() const override;
    std::string UserId() const override;
    int64_t SegmentId() const override;
    std::string RewardParametersJson(std::string_view placement) const override;
    std::string NativeSdkVersion() const override;
    std::vector<std::string> Networks(AdType type) const override;
    double PredictedEcpm(AdType type) const override;
    void LogEvent(std::string_view name, const EventParameters* parameters) override;

    // 48 lowercase hexadecimal characters, the form the mediation service issues.
    static bool IsValidAppKey(std::string_view key);
    // The key as it may appear in a log: its last four characters only.
    static std::string MaskedAppKey(std::string_view key);

private:
    enum class Load { Empty, Loading, Loaded, Waiting };   // Waiting: for a retry after a failure
    struct Slot {
        AdType type = AdType::None;
        bool initialised = false;
        bool autoCache = true;
        bool triggerOnPrecache = false;
        Load state = Load::Empty;
        bool precache = false;
        double due = 0.0;   // Loading: load ends; Waiting: retry starts; Loaded: expires
    };
    struct Screen {
        AdType type = AdType::None;
        double startedAt = 0.0;
        double endsAt = 0.0;
        std::optional<double> closesEarlyAt;
        bool precache = false;
    };
    struct View {
        bool requested = false;
        bool visible = false;
        AdShowStyle position = AdShowStyle::BannerBottom;
        int x = 0, y = 0;
    };
    enum class Outcome { FailedToLoad, Shown, ShowFailed, Clicked, Expired };

    // Everything below with `Locked` in its name expects _mutex held.
    Slot* SlotOf(AdType type);
    const Slot* SlotOf(AdType type) const;
    View* ViewOf(AdType type);
    bool OnlineLocked() const;
    void StartLoadLocked(Slot& slot);
    void AdvanceSlotLocked(Slot& slot, std::optional<bool>& online);
    void FinishScreenLocked(bool watched);
    bool ShowFullScreenLocked(AdType type, std::string_view placement);
    bool ShowViewLocked(AdType type, const View& where, std::string_view placement);
    void RevealViewLocked(AdType type);
    void Post(std::function<void(AdMediationNotifications&)> raise);
    void PostOutcome(AdType type, Outcome outcome);
    void PostLoaded(const Slot& slot);
    void Verbose(std::string_view message) const;
    static bool KnownPlacement(std::string_view placement);

    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double Now() const { return _time.load(); }
    // The next time anything is due; lowered under the lock, read without it.
    void WakeAtLocked(double due);

    mutable std::mutex _mutex;
    AdSimSettings _settings;
    World* _world = nullptr;
    std::atomic<double> _time{0.0};      // seconds of unscaled time, as of the last Advance
    std::atomic<double> _nextDue{kNever};
    AdLogLevel _logLevel = AdLogLevel::None;
    bool _testing = false, _safeArea = false, _smartBanners = false, _tabletBanners = false;
    bool _bannerAnimation = false, _locationTracking = true, _muteVideos = false, _childDirected = false;
    std::array<Slot, 4> _slots;
    std::optional<Screen> _screen;
    View _banner, _mrec;
    AdEventLogFile _eventLog;   // written on the worker thread only
    AdSimWorker _worker;        // last: joined before anything its tasks use goes away
};

} // namespace Engine
