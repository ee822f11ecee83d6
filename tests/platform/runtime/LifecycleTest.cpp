// Callback order and Start timing: scene content, objects created during a frame, objects
// activated later, disabled components, deactivation and destruction.

#include "platform/runtime/GameObject.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {

TEST(Lifecycle, SceneContentWakesTogetherBeforeAnyStart) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    w->RegisterScene("Fixture", [&](World& world) {
        world.CreateGameObject("a")->AddComponent<Recorder>(&journal, "a");
        auto* b = world.CreateGameObject("b");
        b->AddComponent<Recorder>(&journal, "b1");
        b->AddComponent<Recorder>(&journal, "b2");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene is being built";
    });
    w->LoadSceneNow("Fixture");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable"}));
    journal.clear();
    w.Frame();
    EXPECT_EQ(journal, (Journal{"a.Start", "b1.Start", "b2.Start"}));
}

TEST(Lifecycle, StartRunsOnceBeforeFirstFixedUpdateOrUpdate) {
    TestWorld w;
    auto* r = w->CreateGameObject("x")->AddComponent<Recorder>();
    w.Frame(0.02);   // exactly one fixed step owed
    EXPECT_EQ(r->fixedUpdates, 1);
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
    w.Frames(3);
    EXPECT_EQ(r->updates, 4);
}

// A component added during Update neither updates nor starts in that pass; it starts next frame.
class Spawner : public Component {
public:
    Journal* journal = nullptr;
    bool spawned = false;
    Recorder* child = nullptr;
    void Update() override {
        if (spawned) return;
        spawned = true;
        child = GameObject::Create("late")->AddComponent<Recorder>(journal, "late");
    }
};

TEST(Lifecycle, ObjectCreatedDuringAFrameAwakesAtOnceAndStartsNextFrame) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    auto* s = w->CreateGameObject("spawner")->AddComponent<Spawner>();
    s->journal = &journal;
    w.Frame();
    ASSERT_NE(s->child, nullptr);
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(s->child->updates, 0);
    w.Frame();
    EXPECT_EQ(journal.back(), "late.Start");
    EXPECT_EQ(s->child->updates, 1);
}

TEST(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    GameObject* parent = nullptr;
    {
        World::BuildScope scope(w.world());
        parent = w->CreateGameObject("parent");
        parent->SetActive(false);
        w->CreateGameObject("child", &parent->transform())->AddComponent<Recorder>(&journal, "child");
    }
    w.Frames(2);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    w.Frame();
    EXPECT_EQ(journal.back(), "child.Start");
}

TEST(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    Recorder* r = nullptr;
    {
        World::BuildScope scope(w.world());
        r = w->CreateGameObject("x")->AddComponent<Recorder>(&journal, "r");
        r->SetEnabled(false);
    }
    w.Frames(2);
    EXPECT_EQ(journal, (Journal{"r.Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    w.Frame();
    EXPECT_EQ(journal, (Journal{"r.Awake", "r.OnEnable", "r.Start"}));
    EXPECT_EQ(r->updates, 1);
}

// Woken, then deactivated (or disabled) before its first frame: it waits through any number of
// frames without starting, and starts once, in its turn, when it can run again.
TEST(Lifecycle, ComponentStoppedBeforeItsStartStartsWhenItCanRunAgain) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    GameObject* level = w->CreateGameObject("level");
    auto* parked = w->CreateGameObject("parked", &level->transform())->AddComponent<Recorder>(&journal, "parked");
    auto* off = w->CreateGameObject("off")->AddComponent<Recorder>(&journal, "off");
    level->SetActive(false);
    off->SetEnabled(false);
    journal.clear();
    w.Frames(3);
    EXPECT_TRUE(journal.empty());
    w->CreateGameObject("newer")->AddComponent<Recorder>(&journal, "newer");
    level->SetActive(true);
    off->SetEnabled(true);
    w.Frame();
    EXPECT_EQ(journal, (Journal{"newer.Awake", "newer.OnEnable", "parked.OnEnable", "off.OnEnable", "parked.Start",
                                "off.Start", "newer.Start"}));
    w.Frames(2);
    EXPECT_EQ(parked->updates, 3);
    EXPECT_EQ(off->updates, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "parked.Start"), 1);
}

TEST(Lifecycle, ActivationTogglesRunEnableAndDisableOnTheWholeSubtree) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    auto* root = w->CreateGameObject("root");
    root->AddComponent<Recorder>(&journal, "root");
    auto* child = w->CreateGameObject("child", &root->transform());
    child->AddComponent<Recorder>(&journal, "child");
    w.Frame();
    journal.clear();

    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable"}));
    journal.clear();

    child->SetActive(false);   // under an inactive parent: nothing changes in the hierarchy
    root->SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(journal, (Journal{"root.OnEnable", "child.OnEnable"}));
}

TEST(Lifecycle, DestroyRunsDisableThenDestroyAtEndOfFrameForChildrenToo) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    auto* root = w->CreateGameObject("root");
    root->AddComponent<Recorder>(&journal, "root");
    w->CreateGameObject("child", &root->transform())->AddComponent<Recorder>(&journal, "child");
    w.Frame();
    journal.clear();
    Ref<GameObject> ref(root);
    Object::Destroy(root);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    EXPECT_TRUE(journal.empty());
    w.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (Journal{"root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
}

TEST(Lifecycle, DestroyedComponentLeavesItsObjectRunning) {
    TestWorld w;
    auto* g = w->CreateGameObject("x");
    auto* a = g->AddComponent<Recorder>();
    auto* b = g->AddComponent<Recorder>();
    w.Frame();
    Ref<Recorder> refA(a);
    Object::Destroy(a);
    w.Frame();
    EXPECT_FALSE(refA);
    EXPECT_EQ(g->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(g->GetComponent<Recorder>(), b);
    w.Frame();
    EXPECT_EQ(b->updates, 3);
}

TEST(Lifecycle, ApplicationPauseReachesActiveComponents) {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    w->CreateGameObject("on")->AddComponent<Recorder>(&journal, "on");
    auto* off = w->CreateGameObject("off");
    off->AddComponent<Recorder>(&journal, "off");
    off->SetActive(false);
    journal.clear();
    w->NotifyApplicationPause(true);
    w->NotifyApplicationPause(true);   // no repeat while already paused
    w->NotifyApplicationPause(false);
    EXPECT_EQ(journal, (Journal{"on.Pause", "on.Resume"}));
}

// Only LateUpdate: its other per-frame hooks are the engine's, which the passes learn to skip.
class LateOnly : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

// Writes its label on every Update; `grow` adds an object during the pass, so the list grows under it.
class UpdateLog : public Component {
public:
    Journal* journal = nullptr;
    std::string label;
    bool grow = false;
    void Update() override {
        journal->push_back(label);
        if (grow) GameObject::Create("grown")->AddComponent<LateOnly>();
    }
};

TEST(Lifecycle, EveryComponentWithAHookGetsItInCreationOrderWhileOthersComeAndGo) {
    Journal journal;
    TestWorld w;
    std::vector<GameObject*> objects;
    std::vector<LateOnly*> lates;
    for (int i = 0; i < 8; ++i) {
        GameObject* g = w->CreateGameObject("x");
        lates.push_back(g->AddComponent<LateOnly>());
        auto* log = g->AddComponent<UpdateLog>();
        log->journal = &journal;
        log->label = std::to_string(i);
        log->grow = i == 0;
        objects.push_back(g);
    }
    w.Frames(2);
    // Half of them go at the end of the next frame, and the lists close up behind them.
    for (int i : {1, 2, 5, 6}) Object::Destroy(objects[static_cast<size_t>(i)]);
    w.Frame();
    journal.clear();
    w.Frames(2);
    EXPECT_EQ(journal, (Journal{"0", "3", "4", "7", "0", "3", "4", "7"}));
    for (int i : {0, 3, 4, 7}) EXPECT_EQ(lates[static_cast<size_t>(i)]->lateUpdates, 5) << i;
    // One grown per frame, each from the frame after its creation on.
    std::vector<int> grown;
    for (LateOnly* late : w->FindObjectsOfType<LateOnly>())
        if (late->name() == "grown") grown.push_back(late->lateUpdates);
    EXPECT_EQ(grown, (std::vector<int>{4, 3, 2, 1, 0}));
}

class Thrower : public Component {
public:
    int calls = 0;
    void Update() override {
        ++calls;
        throw std::runtime_error("boom");
    }
};

TEST(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    TestWorld w;
    auto* t = w->CreateGameObject("bad")->AddComponent<Thrower>();
    auto* r = w->CreateGameObject("good")->AddComponent<Recorder>();
    std::string reported;
    w->onUncaughtFailure = [&](std::string_view where, std::string_view) { reported = std::string(where); };
    w.Frames(2);
    EXPECT_EQ(t->calls, 2);
    EXPECT_EQ(r->updates, 2);
    EXPECT_EQ(w.log().Count("failed: boom"), 2);
    EXPECT_NE(reported.find("Thrower.Update on 'bad'"), std::string::npos) << reported;
}

} // namespace
