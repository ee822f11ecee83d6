/*
 * Plays out the life of adverts by a clock: they load, show, earn, close and expire without a
 * network. The game's calls change state under _mutex; Advance, driven by EndFrame, moves each
 * slot on when its due time has come and closes the advert on screen. What the game should hear is
 * posted to the worker, whose thread raises it. Methods ending in Locked expect the caller to hold
 * _mutex. Initialize has to come first, as a slot that is not initialised neither loads nor shows.
 */
#include "platform/backends/adsim/SimulatedAdMediation.h"

#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
// The order of the slots, and so the order in which loads ending in the same frame are reported.
constexpr std::array<AdType, 4> kTypes{AdType::Interstitial, AdType::Banner, AdType::RewardedVideo, AdType::Mrec};

// What a loaded advert of each type is expected to earn per thousand impressions (USD); precached
// stand-ins earn a quarter of it.
double BaseEcpm(AdType type) {
    switch (type) {
    case AdType::Interstitial: return 4.2;
    case AdType::RewardedVideo: return 11.5;
    case AdType::Banner: return 0.35;
    case AdType::Mrec: return 0.9;
    default: return 0.0;
    }
}

bool IsFullScreen(AdType type) { return type == AdType::Interstitial || type == AdType::RewardedVideo; }
} // namespace

SimulatedAdMediation::SimulatedAdMediation(AdSimSettings settings)
    : _settings(std::move(settings)), _eventLog(_settings.eventLogFile) {
    // Gives each type its slot; the Show methods rely on SlotOf finding one for the types they
    // pass.
    for (size_t i = 0; i < kTypes.size(); ++i) _slots[i].type = kTypes[i];
}

void SimulatedAdMediation::EndFrame() {
    // Advance has released _mutex by the time Flush waits. A handler that calls back into this
    // class needs that lock, and waiting with it held would block both threads.
    if (_world) Advance(_world->unscaledTime());
    // The SDK's thread reports what happened this frame before the next one starts, so the game
    // hears it at the same frame in every run with the same seed, however the threads were timed.
    _worker.Flush();
}

void SimulatedAdMediation::Flush() { _worker.Flush(); }

// --- the clock ----------------------------------------------------------------------------------

void SimulatedAdMediation::Advance(double now) {
    // The clock only moves forward; an earlier `now` leaves it as it is.
    if (now > _time.load()) _time.store(now);
    if (now < _nextDue.load()) return;   // most frames: nothing is due, and the SDK's thread keeps the lock
    std::lock_guard lock(_mutex);
    // The next deadline is rebuilt from nothing: everything still pending below must report its
    // time through WakeAtLocked, or the early return above would skip it.
    _nextDue.store(kNever);
    // The early close is tested first, so it wins even when one long step passes both times.
    // Closing comes before the slots, so a reload it starts is already seen by the loop below.
    if (_screen) {
        if (_screen->closesEarlyAt && Now() >= *_screen->closesEarlyAt)
            FinishScreenLocked(false);
        else if (_settings.closeWhenDone && Now() >= _screen->endsAt)
            FinishScreenLocked(true);
    }
    std::optional<bool> online;   // asked only when a load ends: the probe is a system call
    for (Slot& slot : _slots) AdvanceSlotLocked(slot, online);
    // An empty slot waits for a call from the game, not for the clock, so its old due time is left
    // out.
    for (const Slot& slot : _slots)
        if (slot.initialised && slot.state != Load::Empty) WakeAtLocked(slot.due);
    if (_screen) {
        if (_screen->closesEarlyAt) WakeAtLocked(*_screen->closesEarlyAt);
        if (_settings.closeWhenDone) WakeAtLocked(_screen->endsAt);
    }
}

// Only ever brings the deadline forward; Advance alone resets it.
void SimulatedAdMediation::WakeAtLocked(double due) {
    if (due < _nextDue.load()) _nextDue.store(due);
}

// Takes a slot at most one step per call: Waiting to Loading, Loading to Loaded or back, Loaded to
// expired. New due times count from Now(), not from the old due time, so a load due at 1.0 but
// noticed at 1.02 expires at 3601.02 with the default settings.
void SimulatedAdMediation::AdvanceSlotLocked(Slot& slot, std::optional<bool>& online) {
    if (!slot.initialised || Now() < slot.due) return;
    View* view = ViewOf(slot.type);
    switch (slot.state) {
    case Load::Empty:
        return;
    case Load::Waiting:
        StartLoadLocked(slot);
        return;
    case Load::Loading:
        // The first slot whose load ends asks, and the others in the same pass share its answer.
        if (!online) online = OnlineLocked();
        if (!*online || _settings.behaviour == AdSimBehaviour::NoFill) {
            Verbose(fmt::format("{} failed to load ({})", AdTypeName(slot.type), *online ? "no fill" : "offline"));
            // A view the game has asked for keeps trying even without auto-cache; otherwise the
            // slot goes empty and waits for the next Cache or Show. The due time set below matters
            // only to a waiting slot.
            const bool retry = slot.autoCache || (view && view->requested);
            slot.state = retry ? Load::Waiting : Load::Empty;
            slot.due = Now() + _settings.retrySeconds;
            PostOutcome(slot.type, Outcome::FailedToLoad);
            return;
        }
        slot.state = Load::Loaded;
        slot.precache = _settings.behaviour == AdSimBehaviour::Precache;
        slot.due = Now() + _settings.expirySeconds;
        Verbose(fmt::format("{} loaded{}", AdTypeName(slot.type), slot.precache ? " (precache)" : ""));
        // Posted before the view is revealed, so the game hears "loaded" ahead of "shown".
        PostLoaded(slot);
        if (view && view->requested) RevealViewLocked(slot.type);
        return;
    case Load::Loaded:
        // Full-screen types have no view, so they do expire here. So does a banner that was
        // hidden.
        if (view && view->visible) {   // an advert on screen stays fresh
            slot.due = Now() + _settings.expirySeconds;
            return;
        }
        Verbose(fmt::format("{} expired", AdTypeName(slot.type)));
        slot.state = Load::Empty;
        PostOutcome(slot.type, Outcome::Expired);
        if (slot.autoCache) StartLoadLocked(slot);
        return;
    }
}

void SimulatedAdMediation::StartLoadLocked(Slot& slot) {
    slot.state = Load::Loading;
    slot.precache = false;
    slot.due = Now() + _settings.loadSeconds;
    // Needed for calls from outside Advance: if the next deadline were an expiry an hour away, the
    // end of this load would go unnoticed until then.
    WakeAtLocked(slot.due);
    Verbose(fmt::format("{} loading", AdTypeName(slot.type)));
}

bool SimulatedAdMediation::OnlineLocked() const {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// --- full-screen adverts --------------------------------------------------------------------------

bool SimulatedAdMediation::ShowFullScreenLocked(AdType type, std::string_view placement) {
    // Returns whether the show was accepted, not whether it worked: a simulated show failure
    // returns true and arrives as a notification. A refusal returns false and posts nothing.
    Slot* slot = SlotOf(type);
    if (_screen || !slot->initialised || slot->state != Load::Loaded || !KnownPlacement(placement)) {
        Verbose(fmt::format("{} not shown: {}", AdTypeName(type),
                            _screen ? "another advert is on screen" : "nothing showable is loaded"));
        return false;
    }
    const bool precache = slot->precache;
    slot->state = Load::Empty;   // an advert is shown once
    if (_settings.behaviour == AdSimBehaviour::ShowFails) {
        Verbose(fmt::format("{} failed to show", AdTypeName(type)));
        PostOutcome(type, Outcome::ShowFailed);
        if (slot->autoCache) StartLoadLocked(*slot);
        return true;
    }
    Screen screen;
    screen.type = type;
    screen.startedAt = Now();
    screen.endsAt = Now() + _settings.showSeconds;
    // At most half the length, so the close falls before the end: with the defaults it is min(2,
    // 2.5) = 2 s, and for a 3 s advert 1.5 s.
    if (_settings.behaviour == AdSimBehaviour::EarlyClose)
        screen.closesEarlyAt = Now() + std::min(_settings.earlyCloseSeconds, _settings.showSeconds * 0.5);
    screen.precache = precache;
    _screen = screen;
    // Wakes Advance at whichever end applies, as this call usually comes between two deadlines.
    WakeAtLocked(screen.closesEarlyAt.value_or(screen.endsAt));
    Verbose(fmt::format("{} on screen for {} s", AdTypeName(type), _settings.showSeconds));
    PostOutcome(type, Outcome::Shown);

    AdRevenue revenue;
    revenue.networkName = precache ? "adsim_precache" : "adsim";
    revenue.adUnitName = fmt::format("adsim-{}", AdTypeName(type));
    revenue.adType = AdTypeName(type);
    revenue.placement = placement.empty() ? std::string(kDefaultPlacement) : std::string(placement);
    // The eCPM is for a thousand impressions and this is one: an interstitial earns 4.2 / 1000 =
    // 0.0042, a precached one 0.00105.
    revenue.revenue = BaseEcpm(type) * (precache ? 0.25 : 1.0) / 1000.0;
    // Captured by value, because the task runs later on the worker's thread. Posted after Shown,
    // so the game hears that first.
    Post([revenue](AdMediationNotifications& n) { n.OnAdRevenueReceived.Raise(revenue); });
    return true;
}

// Clears the screen, reports the close and starts the next load. `watched` makes a difference only
// for a rewarded video: without it there is no Finished notification, and Closed carries false.
void SimulatedAdMediation::FinishScreenLocked(bool watched) {
    // A copy, since the reset destroys the original and the type is still needed below.
    const Screen screen = *_screen;
    _screen.reset();
    if (screen.type == AdType::RewardedVideo) {
        Verbose(fmt::format("RewardedVideo closed ({})", watched ? "watched to the end" : "closed early"));
        // Copied here under the lock, so the worker does not read _settings.
        const double amount = _settings.rewardAmount;
        const std::string name = _settings.rewardName;
        if (!watched) {
            Post([](AdMediationNotifications& n) { n.OnRewardedVideoClosed.Raise(false); });
        } else if (_settings.finishedBeforeClosed) {
            Post([amount, name](AdMediationNotifications& n) { n.OnRewardedVideoFinished.Raise(amount, name); });
            Post([](AdMediationNotifications& n) { n.OnRewardedVideoClosed.Raise(true); });
        } else {
            Post([](AdMediationNotifications& n) { n.OnRewardedVideoClosed.Raise(true); });
            Post([amount, name](AdMediationNotifications& n) { n.OnRewardedVideoFinished.Raise(amount, name); });
        }
    } else {
        Verbose("Interstitial closed");
        Post([](AdMediationNotifications& n) { n.OnInterstitialClosed.Raise(); });
    }
    Slot* slot = SlotOf(screen.type);
    // The slot was emptied when the advert went on screen, but the game may have called Cache
    // since; a load under way or done is kept.
    if (slot->autoCache && slot->state == Load::Empty) StartLoadLocked(*slot);
}

// A snapshot taken under the lock. For an advert that started at 10 and lasts 5 s, secondsLeft is
// 2.5 at 12.5 and stays 0 from 15 on until it is closed.
std::optional<SimulatedAdMediation::ShowingAdvert> SimulatedAdMediation::Showing() const {
    std::lock_guard lock(_mutex);
    if (!_screen) return std::nullopt;
    ShowingAdvert showing;
    showing.type = _screen->type;
    showing.duration = _screen->endsAt - _screen->startedAt;
    showing.secondsLeft = std::max(0.0, _screen->endsAt - Now());
    showing.precache = _screen->precache;
    return showing;
}

// Decides whether a rewarded video pays: one due to end at 15 and closed at 14.9 counts as
// unwatched. With nothing on screen the call does nothing, so a second close is harmless.
void SimulatedAdMediation::Close() {
    std::lock_guard lock(_mutex);
    if (!_screen) return;
    // An interstitial has no end to reach; closing it is its normal outcome.
    FinishScreenLocked(_screen->type == AdType::Interstitial || Now() >= _screen->endsAt);
}

void SimulatedAdMediation::Click() {
    std::lock_guard lock(_mutex);
    // A full-screen advert covers the banner, so it takes the click.
    if (_screen)
        PostOutcome(_screen->type, Outcome::Clicked);
    else if (_banner.visible)
        PostOutcome(AdType::Banner, Outcome::Clicked);
}

// --- banners and medium rectangles ----------------------------------------------------------------

bool SimulatedAdMediation::ShowViewLocked(AdType type, const View& where, std::string_view placement) {
    // Returns true once the request is accepted, even if the view appears only after a load.
    Slot* slot = SlotOf(type);
    if (!slot->initialised || !KnownPlacement(placement)) {
        Verbose(fmt::format("{} not shown: {}", AdTypeName(type),
                            slot->initialised ? "unknown placement" : "not initialised"));
        return false;
    }
    View* view = ViewOf(type);
    // Kept aside because the assignment below overwrites the whole view. A view already on screen
    // thus moves to its new place without a second Shown.
    const bool wasVisible = view->visible;
    *view = where;
    view->requested = true;
    view->visible = wasVisible;
    // A slot that is loading or waiting needs nothing more: `requested` makes AdvanceSlotLocked
    // reveal the view when the load ends.
    if (slot->state == Load::Loaded) {
        if (!wasVisible) RevealViewLocked(type);
    } else if (slot->state == Load::Empty) {
        StartLoadLocked(*slot);
    }
    return true;
}

// Callers have checked that an advert is loaded and the view requested. When shows are set to
// fail, the view stays requested but not visible, so a later load or show call tries again.
void SimulatedAdMediation::RevealViewLocked(AdType type) {
    if (_settings.behaviour == AdSimBehaviour::ShowFails) {
        PostOutcome(type, Outcome::ShowFailed);
        return;
    }
    ViewOf(type)->visible = true;
    PostOutcome(type, Outcome::Shown);
}

// `requested` and `visible` differ while a load is pending or after a failed show.
SimulatedAdMediation::ViewState SimulatedAdMediation::Banner() const {
    std::lock_guard lock(_mutex);
    return {_banner.requested, _banner.visible, SlotOf(AdType::Banner)->state == Load::Loaded, _banner.position,
            _banner.x, _banner.y};
}

SimulatedAdMediation::ViewState SimulatedAdMediation::Mrec() const {
    std::lock_guard lock(_mutex);
    return {_mrec.requested, _mrec.visible, SlotOf(AdType::Mrec)->state == Load::Loaded, _mrec.position, _mrec.x,
            _mrec.y};
}

// --- AdMediation: configuration -------------------------------------------------------------------

void SimulatedAdMediation::SetBehaviour(AdSimBehaviour behaviour) {
    // Takes effect at the next decision. An advert already on screen keeps the closing time it was
    // given, and a loaded one stays precached or not.
    std::lock_guard lock(_mutex);
    _settings.behaviour = behaviour;
}
AdSimBehaviour SimulatedAdMediation::behaviour() const {
    std::lock_guard lock(_mutex);
    return _settings.behaviour;
}

void SimulatedAdMediation::SetLogLevel(AdLogLevel level) {
    std::lock_guard lock(_mutex);
    _logLevel = level;
}
void SimulatedAdMediation::SetTesting(bool on) {
    std::lock_guard lock(_mutex);
    _testing = on;
}
void SimulatedAdMediation::SetUseSafeArea(bool on) {
    std::lock_guard lock(_mutex);
    _safeArea = on;
}
void SimulatedAdMediation::SetSmartBanners(bool on) {
    std::lock_guard lock(_mutex);
    _smartBanners = on;
}
void SimulatedAdMediation::SetTabletBanners(bool on) {
    std::lock_guard lock(_mutex);
    _tabletBanners = on;
}
void SimulatedAdMediation::SetBannerAnimation(bool on) {
    std::lock_guard lock(_mutex);
    _bannerAnimation = on;
}
void SimulatedAdMediation::SetLocationTracking(bool on) {
    std::lock_guard lock(_mutex);
    _locationTracking = on;
}
void SimulatedAdMediation::MuteVideosIfCallsMuted(bool on) {
    std::lock_guard lock(_mutex);
    _muteVideos = on;
}
void SimulatedAdMediation::SetChildDirectedTreatment(bool on) {
    std::lock_guard lock(_mutex);
    _childDirected = on;
}
void SimulatedAdMediation::SetTriggerOnLoadedOnPrecache(AdType types, bool on) {
    std::lock_guard lock(_mutex);
    for (Slot& slot : _slots)
        if (Includes(types, slot.type)) slot.triggerOnPrecache = on;
}
// Sets a flag and starts no load. Set it before Initialize to have full-screen adverts load at
// once; an empty slot switched on later waits for Cache. Switching it off does not cancel a retry
// already scheduled.
void SimulatedAdMediation::SetAutoCache(AdType types, bool on) {
    std::lock_guard lock(_mutex);
    for (Slot& slot : _slots)
        if (Includes(types, slot.type)) slot.autoCache = on;
}

// Checks the shape only. The cast matters because isdigit is undefined for negative char values.
bool SimulatedAdMediation::IsValidAppKey(std::string_view key) {
    return key.size() == 48 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Keeps the key out of the log: 48 characters shrink to the last four and the length, and a key
// under 16 characters shows none, as four would be a large part of it.
std::string SimulatedAdMediation::MaskedAppKey(std::string_view key) {
    if (key.size() < 16) return fmt::format("**** ({} characters)", key.size());
    return fmt::format("****{} ({} characters)", key.substr(key.size() - 4), key.size());
}

void SimulatedAdMediation::Initialize(std::string_view appKey, AdType types) {
    std::lock_guard lock(_mutex);
    std::vector<std::string> errors;
    Debug::Log(fmt::format("AdMediation simulator {} initialising: app key {}, ad types {}, behaviour {}{}",
                           NativeSdkVersion(), MaskedAppKey(appKey), AdTypeName(types),
                           AdSimBehaviourName(_settings.behaviour), _testing ? ", test mode" : ""));
    if (!IsValidAppKey(appKey)) {
        errors.push_back("invalid application key: expected 48 lowercase hexadecimal characters");
    } else {
        // Being offline is reported but does not stop the types from being initialised; their
        // loads fail and are retried.
        if (!OnlineLocked()) errors.push_back("network unreachable: adverts load once it is back");
        for (Slot& slot : _slots) {
            // A repeated call can add types without restarting those already running.
            if (!Includes(types, slot.type) || slot.initialised) continue;
            slot.initialised = true;
            // Banners and medium rectangles are not loaded here, even with auto-cache on; Cache or
            // a show call starts them.
            if (slot.autoCache && IsFullScreen(slot.type)) StartLoadLocked(slot);
        }
    }
    // Raised for a rejected key too, with the error in the list. Load results need a later
    // Advance, so those of the types started here come after it.
    Post([errors](AdMediationNotifications& n) { n.OnInitializationFinished.Raise(errors); });
}

// --- AdMediation: queries -------------------------------------------------------------------------

bool SimulatedAdMediation::IsInitialized(AdType type) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = SlotOf(type);
    return slot && slot->initialised;
}
bool SimulatedAdMediation::IsLoaded(AdType type) const {
    std::lock_guard lock(_mutex);
    // SlotOf matches one exact type, so a combination of types finds no slot and the answer is
    // false.
    const Slot* slot = SlotOf(type);
    return slot && slot->state == Load::Loaded;
}
bool SimulatedAdMediation::CanShow(AdType type, std::string_view placement) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = SlotOf(type);
    // The same conditions ShowFullScreenLocked tests. For banners this is stricter than Show,
    // which also accepts a request before anything is loaded.
    if (!slot || !slot->initialised || slot->state != Load::Loaded || !KnownPlacement(placement)) return false;
    // An advert on screen blocks another full-screen one, but not a banner.
    return !(IsFullScreen(type) && _screen);
}
bool SimulatedAdMediation::IsPrecache(AdType type) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = SlotOf(type);
    return slot && slot->state == Load::Loaded && slot->precache;
}
bool SimulatedAdMediation::IsAutoCacheEnabled(AdType type) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = SlotOf(type);
    return slot && slot->autoCache;
}

// --- AdMediation: loading and showing -------------------------------------------------------------

void SimulatedAdMediation::Cache(AdType types) {
    std::lock_guard lock(_mutex);
    for (Slot& slot : _slots) {
        if (!Includes(types, slot.type)) continue;
        // A waiting slot loads now instead of sitting out its retry time. One that is loading or
        // loaded is left alone, so repeated calls do not push its due time back.
        if (!slot.initialised)
            Verbose(fmt::format("{} not cached: not initialised", AdTypeName(slot.type)));
        else if (slot.state == Load::Empty || slot.state == Load::Waiting)
            StartLoadLocked(slot);
    }
}

bool SimulatedAdMediation::Show(AdShowStyle style, std::string_view placement) {
    std::lock_guard lock(_mutex);
    switch (style) {
    case AdShowStyle::Interstitial: return ShowFullScreenLocked(AdType::Interstitial, placement);
    case AdShowStyle::RewardedVideo: return ShowFullScreenLocked(AdType::RewardedVideo, placement);
    case AdShowStyle::BannerBottom:
    case AdShowStyle::BannerTop:
    case AdShowStyle::BannerLeft:
    case AdShowStyle::BannerRight: {
        View where;
        where.position = style;
        return ShowViewLocked(AdType::Banner, where, placement);
    }
    }
    return false;
}

// Uses the same single banner as the styles in Show, so the latest call decides where it sits.
bool SimulatedAdMediation::ShowBannerView(int x, int y, std::string_view placement) {
    std::lock_guard lock(_mutex);
    View where;
    where.x = x;
    where.y = y;
    return ShowViewLocked(AdType::Banner, where, placement);
}

bool SimulatedAdMediation::ShowMrecView(int x, int y, std::string_view placement) {
    std::lock_guard lock(_mutex);
    View where;
    where.x = x;
    where.y = y;
    return ShowViewLocked(AdType::Mrec, where, placement);
}

void SimulatedAdMediation::Hide(AdType types) {
    std::lock_guard lock(_mutex);
    for (AdType type : {AdType::Banner, AdType::Mrec})
        if (Includes(types, type)) {
            // Clearing this as well keeps a load still under way from revealing the view later.
            // The slot is untouched, so a loaded banner can come back at once.
            ViewOf(type)->requested = false;
            ViewOf(type)->visible = false;
        }
}

void SimulatedAdMediation::Destroy(AdType types) {
    std::lock_guard lock(_mutex);
    for (AdType type : {AdType::Banner, AdType::Mrec})
        if (Includes(types, type)) {
            *ViewOf(type) = View{};
            // Drops a loaded or loading advert without a notification. The slot stays initialised,
            // but even auto-cache does not refill it until the next Cache or show call.
            SlotOf(type)->state = Load::Empty;
        }
}

// --- AdMediation: diagnostics and the event log ---------------------------------------------------

bool SimulatedAdMediation::IsSmartBannersEnabled() const {
    std::lock_guard lock(_mutex);
    return _smartBanners;
}
std::string SimulatedAdMediation::UserId() const { return {}; }
int64_t SimulatedAdMediation::SegmentId() const { return -1; }   // no segment targets this player

std::string SimulatedAdMediation::RewardParametersJson(std::string_view placement) const {
    // For the default placement and default settings the result is
    // {"amount":1.0,"currency":"Reward"}, with the keys in the order they are set.
    if (!KnownPlacement(placement)) return "{}";
    nlohmann::ordered_json json;
    json["amount"] = _settings.rewardAmount;
    json["currency"] = _settings.rewardName;
    return json.dump();
}

std::string SimulatedAdMediation::NativeSdkVersion() const { return "adsim-1.0"; }

std::vector<std::string> SimulatedAdMediation::Networks(AdType type) const {
    switch (type) {
    case AdType::Interstitial: return {"adsim", "adsim_precache"};
    case AdType::RewardedVideo: return {"adsim", "adsim_video"};
    case AdType::Banner: return {"adsim_banner"};
    case AdType::Mrec: return {"adsim_mrec"};
    default: return {};
    }
}

double SimulatedAdMediation::PredictedEcpm(AdType type) const {
    std::lock_guard lock(_mutex);
    const Slot* slot = SlotOf(type);
    if (!slot || slot->state != Load::Loaded) return 0.0;
    return BaseEcpm(type) * (slot->precache ? 0.25 : 1.0);
}

void SimulatedAdMediation::LogEvent(std::string_view name, const EventParameters* parameters) {
    if (_settings.eventLogFile.empty()) return;
    // Formatted on the calling thread, so `parameters` need only live for this call and the time
    // is that of the event, not of the write.
    std::string line = AdEventLogFile::FormatLine(std::chrono::system_clock::now(), name, parameters);
    // File access happens only on the worker, so _eventLog needs no lock and a slow disk does not
    // hold up the caller.
    _worker.Post([this, line = std::move(line)] { _eventLog.Append(line); });
}

// --- helpers --------------------------------------------------------------------------------------

SimulatedAdMediation::Slot* SimulatedAdMediation::SlotOf(AdType type) {
    for (Slot& slot : _slots)
        if (slot.type == type) return &slot;
    return nullptr;
}
const SimulatedAdMediation::Slot* SimulatedAdMediation::SlotOf(AdType type) const {
    return const_cast<SimulatedAdMediation*>(this)->SlotOf(type);
}
// Null for the full-screen types; AdvanceSlotLocked relies on that to tell them from views.
SimulatedAdMediation::View* SimulatedAdMediation::ViewOf(AdType type) {
    return type == AdType::Banner ? &_banner : type == AdType::Mrec ? &_mrec : nullptr;
}

// An empty name stands for the default placement.
bool SimulatedAdMediation::KnownPlacement(std::string_view placement) {
    return placement.empty() || placement == kDefaultPlacement;
}

// Handlers run on the worker, outside the caller's lock, so they can call Show or Cache. Tasks
// hold `this`, so the worker must be joined before the members they use are destroyed.
void SimulatedAdMediation::Post(std::function<void(AdMediationNotifications&)> raise) {
    _worker.Post([this, raise = std::move(raise)] { raise(_notifications); });
}

void SimulatedAdMediation::PostLoaded(const Slot& slot) {
    if (slot.precache && !slot.triggerOnPrecache) return;   // a stand-in is silent unless asked for
    const bool precache = slot.precache;
    switch (slot.type) {
    case AdType::Interstitial:
        Post([precache](AdMediationNotifications& n) { n.OnInterstitialLoaded.Raise(precache); });
        break;
    case AdType::RewardedVideo:
        Post([precache](AdMediationNotifications& n) { n.OnRewardedVideoLoaded.Raise(precache); });
        break;
    case AdType::Banner:
        // The height is read now, under the lock, and travels with the task.
        Post([precache, height = _settings.bannerHeight](AdMediationNotifications& n) {
            n.OnBannerLoaded.Raise(height, precache);
        });
        break;
    case AdType::Mrec:
        Post([precache](AdMediationNotifications& n) { n.OnMrecLoaded.Raise(precache); });
        break;
    default:
        break;
    }
}

void SimulatedAdMediation::PostOutcome(AdType type, Outcome outcome) {
    // Each table is indexed by the outcome's value, so its entries must stand in the order of
    // Outcome, and a new outcome needs an entry in all four.
    Post([type, outcome](AdMediationNotifications& n) {
        AdNotification<>* target = nullptr;
        switch (type) {
        case AdType::Interstitial: {
            AdNotification<>* t[] = {&n.OnInterstitialFailedToLoad, &n.OnInterstitialShown, &n.OnInterstitialShowFailed,
                                     &n.OnInterstitialClicked, &n.OnInterstitialExpired};
            target = t[static_cast<int>(outcome)];
            break;
        }
        case AdType::RewardedVideo: {
            AdNotification<>* t[] = {&n.OnRewardedVideoFailedToLoad, &n.OnRewardedVideoShown,
                                     &n.OnRewardedVideoShowFailed, &n.OnRewardedVideoClicked,
                                     &n.OnRewardedVideoExpired};
            target = t[static_cast<int>(outcome)];
            break;
        }
        case AdType::Banner: {
            AdNotification<>* t[] = {&n.OnBannerFailedToLoad, &n.OnBannerShown, &n.OnBannerShowFailed,
                                     &n.OnBannerClicked, &n.OnBannerExpired};
            target = t[static_cast<int>(outcome)];
            break;
        }
        case AdType::Mrec: {
            AdNotification<>* t[] = {&n.OnMrecFailedToLoad, &n.OnMrecShown, &n.OnMrecShowFailed, &n.OnMrecClicked,
                                     &n.OnMrecExpired};
            target = t[static_cast<int>(outcome)];
            break;
        }
        default:
            break;
        }
        if (target) target->Raise();
    });
}

// Reads _logLevel without locking, because the callers already hold _mutex.
void SimulatedAdMediation::Verbose(std::string_view message) const {
    if (_logLevel == AdLogLevel::Verbose) Debug::Log(fmt::format("[AdSim] {}", message));
}

} // namespace Engine
