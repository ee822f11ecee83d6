// Application services and the main-thread dispatcher.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/MainThreadDispatcher.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Engine;
using namespace Engine::Testing;

namespace {

TEST(Application, OpensOnlyHttpAndHttpsAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://store.example/app?id=contrail", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"-https://example.org", false},
        {"", false},
    };
    TestWorld w;
    std::vector<std::string> opened;
    // This opener takes the place of the real one, so the test records addresses instead of
    // starting a program.
    w->application().SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    size_t expectedOpened = 0;
    for (auto [url, ok] : cases) {
        EXPECT_EQ(Application::OpenURL(url), ok) << url;
        if (ok) ++expectedOpened;
    }
    EXPECT_EQ(opened.size(), expectedOpened);
    // Three of the ten addresses are accepted. The other seven must not reach the opener, and each
    // leaves one line in the log.
    EXPECT_EQ(w.log().Count("OpenURL refused"), static_cast<int>(std::size(cases) - expectedOpened));
}

TEST(Application, QuitReachabilityAndBusyIndicator) {
    TestWorld w;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The check above saw the answer given without a probe; once set, the probe decides.
    w->application().SetReachabilityProbe([] { return NetworkReachability::NotReachable; });
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::StartActivityIndicator();
    EXPECT_TRUE(w->application().activityIndicatorShown());
    Application::StopActivityIndicator();
    EXPECT_FALSE(w->application().activityIndicatorShown());
    EXPECT_FALSE(w->application().quitRequested());
    Application::Quit();
    EXPECT_TRUE(w->application().quitRequested());
    EXPECT_EQ(w->application().exitStatus(), 0);
    // Quit has already been requested with status 0, and a later failure still replaces that
    // status.
    Application::Fail(1);
    EXPECT_EQ(w->application().exitStatus(), 1) << "a failure is the process's exit status";
}

TEST(Application, DeviceRequestsAreDataThePlatformTakes) {
    TestWorld w;
    auto& app = w->application();
    EXPECT_FALSE(app.screenAwakeRequested());
    Application::KeepScreenAwake(true);
    Application::KeepScreenAwake(true);
    EXPECT_TRUE(app.screenAwakeRequested());
    Application::KeepScreenAwake(false);
    EXPECT_FALSE(app.screenAwakeRequested());
    EXPECT_EQ(w.log().Count("the screen is to stay awake"), 1) << "asking twice is one ask";
    EXPECT_EQ(w.log().Count("the screen may sleep"), 1);

    Application::Vibrate(0.05f);
    // A zero length is dropped when it is asked for, so it never reaches the list the platform
    // takes.
    Application::Vibrate(0.0f);    // nothing to feel
    Application::Vibrate(0.12f);
    EXPECT_EQ(app.TakeVibrations(), (std::vector<float>{0.05f, 0.12f}));
    EXPECT_TRUE(app.TakeVibrations().empty()) << "taken once";
    // Lengths run from 0.01 to 0.40, more than the queue holds. The oldest are dropped, so the
    // last one kept is 0.01 * 40 = 0.40.
    for (int i = 0; i < 40; ++i) Application::Vibrate(0.01f * static_cast<float>(i + 1));
    const auto kept = app.TakeVibrations();
    ASSERT_EQ(kept.size(), ApplicationServices::kMaxVibrations) << "a platform that never takes them holds a few";
    EXPECT_FLOAT_EQ(kept.back(), 0.40f) << "the newest are kept";
}

TEST(Dispatcher, RunsWorkFromOtherThreadsOnTheMainThreadInOrder) {
    TestWorld w;
    w->CreateGameObject("dispatcher")->AddComponent<MainThreadDispatcher>();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&] {
        // Each piece of work copies `i`, because the loop variable is gone by the time it runs.
        // The rest is captured by reference and outlives the frame that runs it.
        for (int i = 0; i < 100; ++i)
            MainThreadDispatcher::Enqueue([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    // Joining first means all 100 pieces are queued and the worker is done, so `order` can be read
    // and written here without a lock.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs until the dispatcher's next frame";
    w.Frame();
    // A single frame empties the whole queue. The assert also guards the indexing below.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(MainThreadDispatcher::pendingCount(), 0u);
}

} // namespace
