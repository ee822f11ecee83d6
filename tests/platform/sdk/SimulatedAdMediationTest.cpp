// The local ad-mediation simulator: loading, showing, its behaviours, the front end's view of the
// advert on screen, and the event log.

#include "platform/backends/adsim/AdPanel.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/Screen.h"
#include "platform/sdk/AdSimRig.h"
#include "platform/ui/UiSystem.h"

#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using namespace Engine;
using Engine::Testing::AdSimRig;
using Engine::Testing::kTestAppKey;

// Writes down every notification as "Name(arguments)", and on which thread it arrived.
class NotificationLog {
public:
    // Registers its handlers with `this` as their owner, so the destructor can drop them with one
    // call. The SDK is held by reference and must outlive the log; the tests declare the rig
    // first, so the log is destroyed before it.
    explicit NotificationLog(AdMediation& sdk) : _sdk(sdk) {
        auto& n = sdk.notifications();
        n.OnInitializationFinished.Register(this, [this](const std::vector<std::string>& errors) {
            Note("Initialized(" + std::to_string(errors.size()) + " errors)");
        });
        n.OnAdRevenueReceived.Register(this, [this](const AdRevenue& r) { Note("Revenue(" + r.adType + ")"); });
        n.OnInterstitialLoaded.Register(this, [this](bool p) { Note(p ? "InterstitialLoaded(precache)" : "InterstitialLoaded"); });
        n.OnInterstitialFailedToLoad.Register(this, [this] { Note("InterstitialFailedToLoad"); });
        n.OnInterstitialShown.Register(this, [this] { Note("InterstitialShown"); });
        n.OnInterstitialShowFailed.Register(this, [this] { Note("InterstitialShowFailed"); });
        n.OnInterstitialClosed.Register(this, [this] { Note("InterstitialClosed"); });
        n.OnInterstitialClicked.Register(this, [this] { Note("InterstitialClicked"); });
        n.OnRewardedVideoLoaded.Register(this, [this](bool p) { Note(p ? "RewardedLoaded(precache)" : "RewardedLoaded"); });
        n.OnRewardedVideoFailedToLoad.Register(this, [this] { Note("RewardedFailedToLoad"); });
        n.OnRewardedVideoShown.Register(this, [this] { Note("RewardedShown"); });
        n.OnRewardedVideoShowFailed.Register(this, [this] { Note("RewardedShowFailed"); });
        n.OnRewardedVideoClosed.Register(this, [this](bool f) { Note(f ? "RewardedClosed(finished)" : "RewardedClosed(early)"); });
        n.OnRewardedVideoFinished.Register(this, [this](double amount, const std::string& name) {
            // The amount is cut to a whole number, so the text reads "1 Reward" and not "1.000000
            // Reward".
            Note("RewardedFinished(" + std::to_string(static_cast<int>(amount)) + " " + name + ")");
        });
        n.OnBannerLoaded.Register(this, [this](int height, bool) { Note("BannerLoaded(" + std::to_string(height) + ")"); });
        n.OnBannerFailedToLoad.Register(this, [this] { Note("BannerFailedToLoad"); });
        n.OnBannerShown.Register(this, [this] { Note("BannerShown"); });
    }
    // The handlers capture `this`, so they must be gone before the members are: the SDK may raise
    // more notifications after the log's scope ends.
    ~NotificationLog() { _sdk.notifications().UnregisterAll(this); }

    // Hands over what has been noted and leaves the list empty, so each check sees just the
    // notifications since the one before. The lock is needed because notes arrive from another
    // thread.
    std::vector<std::string> Take() {
        std::lock_guard lock(_mutex);
        return std::exchange(_names, {});
    }
    // Counts over the log's whole life, whatever Take has removed. It is also true when nothing
    // has arrived, so it means something only after a check that notifications came.
    bool AllOnOtherThreads() {
        std::lock_guard lock(_mutex);
        return _onMainThread == 0;
    }

private:
    // Runs on whichever thread raised the notification, so the list and the counter change under
    // the same lock.
    void Note(std::string name) {
        std::lock_guard lock(_mutex);
        _names.push_back(std::move(name));
        if (std::this_thread::get_id() == _main) ++_onMainThread;
    }
    AdMediation& _sdk;
    // The thread that builds the log counts as the main one, so build it on the test's own thread.
    const std::thread::id _main = std::this_thread::get_id();
    std::mutex _mutex;
    std::vector<std::string> _names;
    int _onMainThread = 0;
};

using Names = std::vector<std::string>;

TEST(AdSimulator, InitialisationLoadsFullScreenAdvertsAfterTheLoadDelayAndReportsFromItsOwnThread) {
    AdSimRig rig;
    NotificationLog log(*rig.sdk);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial | AdType::RewardedVideo | AdType::Banner);
    rig.Frame();
    EXPECT_EQ(log.Take(), Names{"Initialized(0 errors)"});
    EXPECT_TRUE(rig.sdk->IsInitialized(AdType::Banner));
    EXPECT_FALSE(rig.sdk->IsInitialized(AdType::Mrec));

    // Brackets the load delay: 0.9 s after the first frame nothing has loaded, and at 1.1 s both
    // full-screen adverts have.
    rig.Step(0.9);
    EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Interstitial));
    rig.Step(0.2);
    EXPECT_EQ(log.Take(), (Names{"InterstitialLoaded", "RewardedLoaded"}));
    EXPECT_TRUE(rig.sdk->CanShow(AdType::RewardedVideo, "default"));
    EXPECT_FALSE(rig.sdk->CanShow(AdType::RewardedVideo, "shop"));   // no such placement
    EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Banner));                 // banners load when first shown
    EXPECT_GT(rig.sdk->PredictedEcpm(AdType::Interstitial), 0.0);
    EXPECT_TRUE(log.AllOnOtherThreads());
    EXPECT_TRUE(rig.w.log().Contains("initialising: app key ****cdef (48 characters)"));
    // The log may show the key's last four characters and its length, but the whole key must not
    // appear in it.
    EXPECT_FALSE(rig.w.log().Contains(kTestAppKey));
}

TEST(AdSimulator, AMalformedKeyOrNoNetworkIsReportedAsAnInitialisationError) {
    {
        // Declared before the rig, because the handler writes into it and the rig must be gone
        // first.
        std::vector<std::string> errors;
        AdSimRig rig;
        rig.sdk->notifications().OnInitializationFinished.Register(
            &errors, [&](const std::vector<std::string>& e) { errors = e; });
        // The length is right and the digits are hexadecimal; only the upper-case letters make the
        // key malformed.
        rig.sdk->Initialize("0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF", AdType::Interstitial);
        // Well past the one-second load delay, so an advert that is still not loaded shows that no
        // load was under way.
        rig.Step(2.0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("invalid application key"), std::string::npos);
        EXPECT_FALSE(rig.sdk->IsInitialized(AdType::Interstitial));
        EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Interstitial));
    }
    AdSimRig rig;
    NotificationLog log(*rig.sdk);
    rig.SetOnline(false);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial);
    // Offline, initialising still finishes, with one error, and the first load then fails after
    // the usual delay instead of being skipped.
    rig.Step(1.1);
    EXPECT_EQ(log.Take(), (Names{"Initialized(1 errors)", "InterstitialFailedToLoad"}));
    rig.SetOnline(true);   // auto-cache tries again after the retry delay
    rig.Step(9.0);
    EXPECT_TRUE(log.Take().empty());
    // Nothing is reported for 9 s after the network returns, and the advert is there by 11 s: the
    // retry delay and the new load's own delay together end between the two.
    rig.Step(2.0);
    EXPECT_EQ(log.Take(), Names{"InterstitialLoaded"});
}

// One row of the table below: a simulated behaviour and the exact notifications it must give, in
// order.
struct BehaviourCase {
    AdSimBehaviour behaviour;
    // What Show returns, which is not whether the advert appears: ShowFails expects true here and
    // then a RewardedShowFailed notification.
    bool showStarts;
    Names afterLoad;   // notifications of the load
    Names afterShow;   // of the show, within its length
};

TEST(AdSimulator, EachBehaviourGivesItsSequenceOfNotificationsForARewardedVideo) {
    const BehaviourCase cases[] = {
        {AdSimBehaviour::Fill, true, {"RewardedLoaded"},
         {"RewardedShown", "Revenue(RewardedVideo)", "RewardedFinished(1 Reward)", "RewardedClosed(finished)", "RewardedLoaded"}},
        {AdSimBehaviour::NoFill, false, {"RewardedFailedToLoad"}, {}},
        {AdSimBehaviour::ShowFails, true, {"RewardedLoaded"}, {"RewardedShowFailed", "RewardedLoaded"}},
        {AdSimBehaviour::EarlyClose, true, {"RewardedLoaded"},
         {"RewardedShown", "Revenue(RewardedVideo)", "RewardedClosed(early)", "RewardedLoaded"}},
        {AdSimBehaviour::Precache, true, {"RewardedLoaded(precache)"},
         {"RewardedShown", "Revenue(RewardedVideo)", "RewardedFinished(1 Reward)", "RewardedClosed(finished)",
          "RewardedLoaded(precache)"}},
    };
    // Each row gets a world and an SDK of its own, so no advert, pending load or notification
    // carries over to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(AdSimBehaviourName(c.behaviour));
        AdSimSettings settings;
        settings.behaviour = c.behaviour;
        AdSimRig rig(settings);
        // Without this the Precache row would load in silence and its expected
        // "RewardedLoaded(precache)" would not come. The other rows load no precached advert, so
        // it changes nothing for them.
        rig.sdk->SetTriggerOnLoadedOnPrecache(AdType::RewardedVideo, true);
        NotificationLog log(*rig.sdk);
        rig.sdk->Initialize(kTestAppKey, AdType::RewardedVideo);
        rig.Frame();
        EXPECT_EQ(log.Take(), Names{"Initialized(0 errors)"});
        rig.Step(1.1);
        // Lists are compared whole, so an extra, missing or misplaced notification fails the row.
        EXPECT_EQ(log.Take(), c.afterLoad);
        EXPECT_EQ(rig.sdk->IsPrecache(AdType::RewardedVideo), c.behaviour == AdSimBehaviour::Precache);
        EXPECT_EQ(rig.sdk->Show(AdShowStyle::RewardedVideo), c.showStarts);
        rig.Step(6.2);   // the show's 5 s and the next load's 1 s
        // The last entry is the automatic load of the next advert. NoFill expects an empty list,
        // as its next attempt falls outside this window.
        EXPECT_EQ(log.Take(), c.afterShow);
        EXPECT_FALSE(rig.sdk->Showing());
    }
}

// The advert is loaded and says so when asked, but the loaded notification is held back unless
// SetTriggerOnLoadedOnPrecache has been turned on for its type. Code that relies on the
// notification alone would not learn of it.
TEST(AdSimulator, APrecachedStandInIsSilentUnlessAskedFor) {
    AdSimSettings settings;
    settings.behaviour = AdSimBehaviour::Precache;
    AdSimRig rig(settings);
    NotificationLog log(*rig.sdk);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial);
    rig.Step(1.1);
    EXPECT_EQ(log.Take(), Names{"Initialized(0 errors)"});
    EXPECT_TRUE(rig.sdk->IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(rig.sdk->IsPrecache(AdType::Interstitial));
}

TEST(AdSimulator, WithoutAutoCacheNothingLoadsUntilAsked) {
    AdSimRig rig;
    rig.sdk->SetAutoCache(AdType::Interstitial, false);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial);
    // Three times the load delay, so an automatic load would have finished by now.
    rig.Step(3.0);
    EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Interstitial));
    // Asks for a single load; auto-cache stays off, so nothing follows it once this advert has
    // been shown.
    rig.sdk->Cache(AdType::Interstitial);
    rig.Step(1.1);
    ASSERT_TRUE(rig.sdk->IsLoaded(AdType::Interstitial));
    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::Interstitial));
    rig.Step(6.5);
    EXPECT_FALSE(rig.sdk->IsLoaded(AdType::Interstitial));   // shown once, and not reloaded by itself
}

TEST(AdSimulator, AFrontEndSeesTheCountdownAndClosesTheAdvert) {
    AdSimSettings settings;
    // The advert now stays up until Close is called, instead of closing by itself when its time is
    // over.
    settings.closeWhenDone = false;
    AdSimRig rig(settings);
    NotificationLog log(*rig.sdk);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial | AdType::RewardedVideo);
    rig.Step(1.1);
    log.Take();

    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::RewardedVideo));
    // The interstitial is loaded too, so the refusal comes from the rewarded video being on
    // screen.
    EXPECT_FALSE(rig.sdk->Show(AdShowStyle::Interstitial));   // one full-screen advert at a time
    rig.Step(2.0);
    auto showing = rig.sdk->Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->type, AdType::RewardedVideo);
    EXPECT_DOUBLE_EQ(showing->duration, 5.0);
    // 5 s less the 2 s stepped leaves 3 s; the tolerance allows for a few frames of 1/60 s.
    EXPECT_NEAR(showing->secondsLeft, 3.0, 0.05);
    rig.sdk->Close();   // before the end: nothing earned
    rig.Frame();
    EXPECT_EQ(log.Take(), (Names{"RewardedShown", "Revenue(RewardedVideo)", "RewardedClosed(early)"}));

    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::Interstitial));
    rig.Step(30.0);   // nobody closes it: it stays up, its countdown at 0
    showing = rig.sdk->Showing();
    ASSERT_TRUE(showing);
    // The countdown stops at zero and does not go negative, however long the advert stays up.
    EXPECT_EQ(showing->secondsLeft, 0.0);
    rig.sdk->Click();
    rig.sdk->Close();
    rig.Frame();
    // RewardedLoaded belongs to the video closed earlier: its replacement loaded during the 30 s
    // the interstitial was up, hence its place between shown and clicked.
    EXPECT_EQ(log.Take(), (Names{"InterstitialShown", "Revenue(Interstitial)", "RewardedLoaded", "InterstitialClicked",
                                 "InterstitialClosed"}));
}

TEST(AdSimulator, ABannerLoadsWhenFirstShownAndStaysHiddenOnceHidden) {
    AdSimRig rig;
    NotificationLog log(*rig.sdk);
    EXPECT_FALSE(rig.sdk->Show(AdShowStyle::BannerBottom, "default"));   // not initialised
    rig.sdk->Initialize(kTestAppKey, AdType::Banner);
    // Show accepts the request although no banner is loaded yet. The request starts the load, and
    // the banner appears when that is done, with no second call.
    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::BannerTop, "default"));
    rig.Step(1.1);
    EXPECT_EQ(log.Take(), (Names{"Initialized(0 errors)", "BannerLoaded(50)", "BannerShown"}));
    auto banner = rig.sdk->Banner();
    EXPECT_TRUE(banner.visible);
    EXPECT_EQ(banner.position, AdShowStyle::BannerTop);

    // Hiding keeps the banner loaded, which is why the next Show gives BannerShown without another
    // BannerLoaded. Destroy, further down, drops the loaded banner as well.
    rig.sdk->Hide(AdType::Banner);
    EXPECT_FALSE(rig.sdk->Banner().visible);
    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::BannerBottom, "default"));   // already loaded: shown at once
    rig.Frame();
    EXPECT_EQ(log.Take(), Names{"BannerShown"});
    EXPECT_EQ(rig.sdk->Banner().position, AdShowStyle::BannerBottom);
    rig.sdk->Destroy(AdType::Banner);
    EXPECT_FALSE(rig.sdk->Banner().loaded);
}

TEST(AdSimulator, UnregisteredHandlersAreNeverCalledAgain) {
    AdSimRig rig;
    int calls = 0;
    // Just its address is used, as the owner that the handlers are registered and unregistered
    // under.
    int token = 0;
    rig.sdk->notifications().OnInterstitialLoaded.Register(&token, [&](bool) { ++calls; });
    rig.sdk->notifications().OnInitializationFinished.Register(&token, [&](const auto&) { ++calls; });
    // Held, so the SDK's thread cannot raise the initialised notification before the handlers go.
    rig.sdk->HoldNotifications(true);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial);
    rig.sdk->notifications().UnregisterAll(&token);
    rig.sdk->HoldNotifications(false);
    // Long enough for both the held initialised notification and the interstitial's load to come,
    // so either handler would have been called had it survived.
    rig.Step(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(rig.sdk->notifications().handlerCount(), 0u);
}

TEST(AdSimulator, TheEventLogAppendsOneJsonLinePerEventWithItsParametersInOrder) {
    AdSimRig rig;
    const EventParameters table{{"level", 3}, {"ratio", 0.5}, {"name", "Red Baron"}, {"won", true}};
    // Events are logged without Initialize having been called.
    rig.sdk->LogEvent("level_end", &table);
    rig.sdk->LogEvent("app_open", nullptr);
    // LoggedEvents flushes the SDK before it reads, so both lines are in the file by then.
    const auto events = rig.LoggedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_end");
    // Comparing the dumped text checks the order of the keys as well as the kinds: 3 stays a whole
    // number and true a boolean.
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"level":3,"ratio":0.5,"name":"Red Baron","won":true})");
    // An event without parameters keeps the key, with null as its value, and not an empty object.
    EXPECT_TRUE(events[1]["parameters"].is_null());
    const std::string time = events[1]["time"];
    EXPECT_EQ(time.size(), 24u) << time;   // 2024-05-01T12:00:00.123Z
    EXPECT_EQ(time.back(), 'Z');
}

TEST(AdSimulator, ATornLastLineOfTheEventLogIsEndedBeforeTheNextRunsFirstEvent) {
    Engine::Testing::ScratchFolder data;
    const std::filesystem::path file = data / "analytics.jsonl";
    const std::string whole = AdEventLogFile::FormatLine({}, "app_open", nullptr);
    const std::string torn = R"({"time":"2024-05-01T12:00:00.123Z","event":"level_st)";
    // Three files a run may find: an empty one, one that ends in a whole line, and one whose last
    // line was cut off in the middle of writing.
    for (const std::string& before : {std::string(), whole + "\n", whole + "\n" + torn}) {
        SCOPED_TRACE(before);
        { std::ofstream(file, std::ios::trunc) << before; }
        {
            // Stands for the next run: opening the file and appending to it must end a torn line
            // first. The scope closes the log before the file is read back.
            AdEventLogFile log(file);
            log.Append(whole);
        }
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), whole) << "the new event is a line of its own";
        // The torn text stays as a line of its own and is neither removed nor joined to the new
        // event: one whole line, the torn one and the new one make 3.
        EXPECT_EQ(lines.size(), before.empty() ? 1u : before.ends_with("\n") ? 2u : 3u);
    }
}

// What the desktop panel draws for an advert on screen, and a click on its close button.
std::vector<std::string> PanelLabels(World& world) {
    // Reads the GUI commands of the latest frame and keeps their order, so the last label is the
    // one drawn on top. Empty labels are left out.
    std::vector<std::string> labels;
    for (const GuiDrawCommand& c : GuiModule::Of(world).commands())
        if (c.kind == GuiCommandKind::Label && !c.text.empty()) labels.push_back(c.text);
    return labels;
}

void ClickCloseButton(AdSimRig& rig) {
    // Asks the panel for its button at the current screen size, so the click lands on it whatever
    // that size is.
    const Rect close = AdPanel::CloseButton(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The pointer is in pixels from the bottom-left corner; the button's rectangle is from the top-left.
    rig.w.input().SetPointer(Vector2(close.x + close.width / 2, static_cast<float>(Screen::height()) - close.y - 10.0f));
    // Press and release get a frame each, so the panel sees the button go down and then come up.
    rig.w.input().PressMouseButton(0);
    rig.Frame();
    rig.w.input().ReleaseMouseButton(0);
    rig.Frame();
}

TEST(AdPanel, ShowsTheAdvertWithItsCountdownOverEverythingAndItsButtonCloses) {
    AdSimSettings settings;
    // Leaves the panel's button as what closes the advert; otherwise it would go by itself at the
    // end and the second half could not be checked.
    settings.closeWhenDone = false;
    AdSimRig rig(settings);
    rig.w->AddModule(std::make_unique<AdPanel>());
    NotificationLog log(*rig.sdk);
    rig.sdk->Initialize(kTestAppKey, AdType::Interstitial | AdType::RewardedVideo);
    rig.Step(1.1);
    EXPECT_TRUE(PanelLabels(rig.w.world()).empty()) << "nothing on screen, nothing drawn";
    log.Take();

    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::RewardedVideo));
    // About 2.5 s of the 5 s are left, which the label shows as 3.
    rig.Step(2.5);
    const std::vector<std::string> labels = PanelLabels(rig.w.world());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Reward in 3 s"), labels.end()) << fmt::format("{}", fmt::join(labels, " | "));
    EXPECT_EQ(labels.back(), "Close: no reward") << "the panel is drawn last, over the game";
    UiSystem* ui = rig.w->GetModule<UiSystem>();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->pointersBlocked()) << "the UI under the panel takes no touch";
    // Two frames are enough for the advert to go and for the UI below to take touches again.
    ClickCloseButton(rig);
    EXPECT_FALSE(rig.sdk->Showing());
    EXPECT_FALSE(ui->pointersBlocked());
    EXPECT_EQ(log.Take(), (Names{"RewardedShown", "Revenue(RewardedVideo)", "RewardedClosed(early)"}));

    rig.Step(1.1);   // the next one loads
    ASSERT_TRUE(rig.sdk->Show(AdShowStyle::RewardedVideo));
    // One second past the video's 5 s, so the reward is earned while the advert is still up and
    // the button's label changes.
    rig.Step(6.0);   // watched to its end: it waits for the player
    ASSERT_TRUE(rig.sdk->Showing());
    EXPECT_EQ(PanelLabels(rig.w.world()).back(), "Collect and close");
    ClickCloseButton(rig);
    EXPECT_FALSE(rig.sdk->Showing());
    const Names after = log.Take();
    // Searches for the one entry that matters here, as the list also holds the reload and the rest
    // of the second show.
    EXPECT_NE(std::find(after.begin(), after.end(), "RewardedClosed(finished)"), after.end());
}

} // namespace
