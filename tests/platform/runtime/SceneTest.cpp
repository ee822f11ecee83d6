// Scene loading at the end of the frame, persistent objects, templates and weak references.

#include "platform/runtime/GameObject.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Takes worlds through scene changes, template instancing, delayed destruction and reparenting,
// and checks what survives and in which order callbacks run. The Scenes fixture registers two
// small scenes whose Recorder components write to one journal; tests clear it at the point of
// interest, act, and compare what was added. LoadScene leaves the change to the end of the frame
// while LoadSceneNow makes it at once, so a Frame call must follow a request before its effect can
// be checked. The later tests build their own worlds, and several watch objects disappear through
// Ref handles.
class SceneLoader : public Component {
public:
    std::string target;
    bool ranAfterRequest = false;
    bool requested = false;
    void Update() override {
        // Tested before the request below, so the Update that makes the request does not count
        // itself; LateUpdate of the same frame is the first that can.
        if (requested) ranAfterRequest = true;
        // Keeps the result of LoadScene, so an accepted request is made once and a refused one is
        // tried again on the next Update. An empty target means idle.
        if (!requested && !target.empty()) requested = SceneManager::LoadScene(target);
    }
    void LateUpdate() override {
        if (requested) ranAfterRequest = true;
    }
};

struct Scenes : ::testing::Test {
    Journal journal;   // outlives the world, whose teardown still writes to it
    TestWorld w;
    void SetUp() override {
        // The builder runs on each load of the scene and writes through the fixture's journal. As
        // the keeper persists, a second load of One would add a second keeper.
        w->RegisterScene("One", [this](World& world) {
            world.CreateGameObject("one")->AddComponent<Recorder>(&journal, "one");
            auto* keeper = world.CreateGameObject("keeper");
            keeper->AddComponent<Recorder>(&journal, "keeper");
            world.DontDestroyOnLoad(keeper);
        });
        w->RegisterScene("Two", [this](World& world) {
            world.CreateGameObject("two")->AddComponent<Recorder>(&journal, "two");
        });
    }
};

TEST_F(Scenes, RegisteredScenesAreListedByName) {
    EXPECT_EQ(w->SceneNames(), (std::vector<std::string>{"One", "Two"}));
    w->RegisterScene("A first", [](World&) {});
    // Registered last but listed first: the order is by name, not by registration.
    EXPECT_EQ(w->SceneNames(), (std::vector<std::string>{"A first", "One", "Two"}));
    EXPECT_FALSE(w->LoadScene("one")) << "names are exact";
}

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrame) {
    w->LoadSceneNow("One");
    auto* loader = w->CreateGameObject("loader")->AddComponent<SceneLoader>();
    // The loader's next Update makes the request, so it falls in the middle of the coming frame
    // and not between frames.
    loader->target = "Two";
    Ref<GameObject> one(Object::Find("one"));
    w.Frame();
    EXPECT_TRUE(loader->ranAfterRequest) << "the rest of the frame still runs in the old scene";
    EXPECT_FALSE(one);
    EXPECT_EQ(w->activeScene(), "Two");
    EXPECT_NE(Object::Find("two"), nullptr);
}

TEST_F(Scenes, PersistentObjectsSurviveAndNewOnesWakeThenStart) {
    w->LoadSceneNow("One");
    w.Frame();
    journal.clear();
    w->LoadScene("Two");
    w.Frame();
    // The old scene is torn down completely before the new one wakes, and Start waits for the next
    // frame. The keeper persists, so it adds no line.
    EXPECT_EQ(journal, (Journal{"one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
    journal.clear();
    w.Frame();
    EXPECT_EQ(journal, (Journal{"two.Start"}));
    auto* keeper = Object::Find("keeper");
    ASSERT_NE(keeper, nullptr);
    // Three frames have run since the keeper was made, one in scene One, one that ended in the
    // load and one in scene Two, so a count above 2 shows it missed none.
    EXPECT_GT(keeper->GetComponent<Recorder>()->updates, 2);
}

TEST_F(Scenes, TheBusyIndicatorStaysUpUntilTheNextSceneHasLoaded) {
    w->LoadSceneNow("One");
    Application::StartActivityIndicator();
    w->LoadScene("Two");
    EXPECT_TRUE(w->application().activityIndicatorShown()) << "the request alone changes nothing";
    w.Frame();
    // Nothing here stops the indicator: the completed scene change took it down.
    EXPECT_FALSE(w->application().activityIndicatorShown());
    Application::StartActivityIndicator();
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    w.Frame();
    EXPECT_TRUE(w->application().activityIndicatorShown()) << "a refused load is no scene change";
}

// Hears of each scene once it is built and awake, before its first frame.
struct SceneLoadListener : EngineModule {
    // Held by reference, so the journal must outlive the world that owns this module.
    Journal& journal;
    explicit SceneLoadListener(Journal& j) : journal(j) {}
    // The active scene must already carry the new name when this hook is called.
    void OnSceneLoaded() override { journal.push_back("loaded " + World::Current()->activeScene()); }
};

TEST_F(Scenes, AWarmUpRunsWhenAskedAndModulesHearOfASceneOnceItIsAwake) {
    w->RegisterSceneWarmUp("Two", [this] { journal.push_back("two.warmUp"); });
    w->WarmUpScene("One");       // has none
    w->WarmUpScene("Nowhere");   // not a scene
    EXPECT_TRUE(journal.empty());
    w->WarmUpScene("Two");
    EXPECT_EQ(journal, (Journal{"two.warmUp"})) << "started when asked, not by the load";
    w->AddModule(std::make_unique<SceneLoadListener>(journal));
    journal.clear();
    w->LoadSceneNow("Two");
    // The load adds no second warm-up line, and the module hears of the scene after its OnEnable.
    EXPECT_EQ(journal, (Journal{"two.Awake", "two.OnEnable", "loaded Two"}));
    journal.clear();
    w->LoadScene("One");
    w.Frame();
    EXPECT_EQ(journal.back(), "loaded One") << "a load at the end of a frame too";
}

TEST_F(Scenes, UnknownSceneIsRefusedWithALogLine) {
    w->LoadSceneNow("One");
    EXPECT_FALSE(w->LoadScene("Nowhere"));
    w.Frame();
    EXPECT_EQ(w->activeScene(), "One");
    EXPECT_TRUE(w.log().Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(Scenes, DontDestroyOnLoadOnlyAppliesToRoots) {
    w->LoadSceneNow("One");
    auto* root = w->CreateGameObject("root");
    auto* child = w->CreateGameObject("child", &root->transform());
    // Refused with a log line because the object has a parent; it then goes with its root when the
    // scene changes.
    w->DontDestroyOnLoad(child);
    Ref<GameObject> ref(child);
    w->LoadScene("Two");
    w.Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(w.log().Contains("DontDestroyOnLoad only works for root objects"));
}

// Awake of a template instance sees the pose and the values the recipe set.
class SceneProbe : public Component {
public:
    int value = 0;
    // -1 means Awake has not run, which neither the default value 0 nor a child count of 0 could
    // show.
    int valueAtAwake = -1;
    Vector3 positionAtAwake;
    int childrenAtAwake = -1;
    void Awake() override {
        valueAtAwake = value;
        positionAtAwake = transform().position();
        childrenAtAwake = transform().childCount();
    }
};

TEST(Teardown, TheSceneEndsBeforeThePersistentObjectsItUses) {
    Journal journal;
    {
        // The inner block ends the world, and with it runs the teardown, while the journal is
        // still there to compare.
        TestWorld w;
        auto* keeper = w->CreateGameObject("keeper");   // made first, as the start-up scene does
        keeper->AddComponent<Recorder>(&journal, "keeper");
        w->DontDestroyOnLoad(keeper);
        w->CreateGameObject("scene")->AddComponent<Recorder>(&journal, "scene");
        w.Frame();
        journal.clear();
    }
    // Creation order would put the keeper first; instead the scene object gets both of its
    // callbacks before the keeper gets one.
    EXPECT_EQ(journal, (Journal{"scene.OnDisable", "scene.OnDestroy", "keeper.OnDisable", "keeper.OnDestroy"}));
}

TEST(Templates, InstantiateBuildsTheTreeAtThePoseBeforeAwake) {
    TestWorld w;
    ObjectTemplate missile("Missile", [](GameObject& root) {
        root.SetTag("Bullet");
        // The value is set after AddComponent returns, so Awake can see 7 only if it is held back
        // until the whole recipe has run; otherwise it would see 0.
        root.AddComponent<SceneProbe>()->value = 7;
        GameObject::Create("Trail", &root.transform());
    });
    const Vector3 at(1, 2, 3);
    const Quaternion facing = Quaternion::Euler(0, 90, 0);
    GameObject* m = Object::Instantiate(missile, at, facing);
    ASSERT_NE(m, nullptr);
    auto* probe = m->GetComponent<SceneProbe>();
    EXPECT_EQ(m->name(), "Missile");
    EXPECT_EQ(probe->valueAtAwake, 7);
    EXPECT_EQ(probe->positionAtAwake, at);
    EXPECT_EQ(probe->childrenAtAwake, 1);
    // A turn of 90 degrees about the y axis carries forward, +z, onto right, +x.
    EXPECT_EQ(m->transform().forward(), Vector3::right);
    EXPECT_EQ(Object::FindWithTag("Bullet"), m);
}

TEST(References, ReadEmptyOnceTheObjectIsDestroyed) {
    TestWorld w;
    auto* g = w->CreateGameObject("target");
    auto* r = g->AddComponent<Recorder>();
    auto* child = w->CreateGameObject("child", &g->transform());
    Ref<GameObject> objectRef(g);
    Ref<Recorder> componentRef(r);
    // A handle to a base type made from a derived one must empty together with it, just as the
    // plain copy below does.
    Ref<Component> baseRef = componentRef;
    Ref<GameObject> childRef(child);
    Ref<GameObject> copy = objectRef;
    Object::Destroy(g, 0.5f);
    w.Step(0.4);
    EXPECT_TRUE(objectRef && componentRef && childRef) << "alive until its delay runs out";
    // 0.4 + 0.2 = 0.6 seconds is past the 0.5 delay. The component and the child go with the
    // object.
    w.Step(0.2);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_EQ(componentRef.get(), nullptr);
    // Converting an emptied handle is allowed and gives another empty one.
    EXPECT_EQ(baseRef.As<Recorder>().get(), nullptr);
}

TEST(References, DestroyDelayCountsScaledTime) {
    TestWorld w;
    Ref<GameObject> ref(w->CreateGameObject("x"));
    Object::Destroy(ref.get(), 1.0f);
    w->SetTimeScale(0);
    // With the time scale at 0, three seconds add nothing to the delay; counted in real time, the
    // object would already be gone.
    w.Step(3.0);
    EXPECT_TRUE(ref);
    w->SetTimeScale(1);
    w.Step(1.05);
    EXPECT_FALSE(ref);
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseAndFollowsActivation) {
    TestWorld w;
    auto* parent = w->CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    auto* child = w->CreateGameObject("child");
    child->transform().SetPosition({10, 0, 5});
    child->transform().SetParent(&parent->transform());
    EXPECT_EQ(child->transform().position(), Vector3(10, 0, 5));
    // The child lies 5 along world z from the parent. The parent's 90 degree turn points its own x
    // axis along -z, so that offset reads as -5 on local x.
    EXPECT_EQ(child->transform().localPosition(), Vector3(-5, 0, 0));
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child was inactive only through its parent, so detaching it makes it active again.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(parent->transform().Find("child"), nullptr);
}

TEST(Hierarchy, GetComponentsInChildrenIsDepthFirstAndSkipsInactive) {
    TestWorld w;
    auto* root = w->CreateGameObject("root");
    auto* a = w->CreateGameObject("a", &root->transform());
    auto* a1 = w->CreateGameObject("a1", &a->transform());
    auto* b = w->CreateGameObject("b", &root->transform());
    // Components are added in a different order from the tree, so the expected lists can come only
    // from walking the hierarchy.
    Recorder* rRoot = root->AddComponent<Recorder>();
    Recorder* rB = b->AddComponent<Recorder>();
    Recorder* rA1 = a1->AddComponent<Recorder>();
    Recorder* rA = a->AddComponent<Recorder>();
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rRoot, rA, rA1, rB}));
    a->SetActive(false);
    // Switching off a hides a1 beneath it as well; passing true below brings both back.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{rRoot, rB}));
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{rRoot, rA, rA1, rB}));
    // The search starts at the object itself, and finds its component even though a is inactive at
    // this point.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), rA1);
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
}

} // namespace
