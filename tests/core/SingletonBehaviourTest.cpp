#include "core/DontDestroyOnLoad.h"
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "core/SingletonBehaviour.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Key = Services::Property::IPropertyService::Key;

// Counts the lifecycle calls of whatever shares its object.
struct Witness : Engine::Component {
    int awakes = 0;
    int starts = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
};

struct Referee : SingletonBehaviour<Referee> {};

struct SingletonTest : ::testing::Test {
    Engine::Testing::TestWorld w;

    // A scene that loads in one frame, then lets its components start.
    void Load(const std::string& scene) {
        w->LoadScene(scene);
        w.Frames(2);
    }
};

TEST_F(SingletonTest, ASecondPersistentSingletonDestroysItsObjectAndTheFirstStaysTheInstance) {
    w->RegisterScene("Boot", [](Engine::World& world) {
        world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
        world.CreateGameObject("Preferences")->AddComponent<Preferences>();
    });
    Engine::Ref<Witness> sibling;
    Engine::Ref<PropertyManager> second;
    w->RegisterScene("Later", [&](Engine::World& world) {
        Engine::GameObject* copy = world.CreateGameObject("PropertyManager (copy)");
        second = copy->AddComponent<PropertyManager>();
        sibling = copy->AddComponent<Witness>();
    });
    Load("Boot");
    PropertyManager* first = PropertyManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(Preferences::Instance(), nullptr);
    w->preferences().DeleteKey("NextShowingAdsDateTime");

    w->LoadScene("Later");
    w.Frame();   // the copy wakes, retires its object at once and is destroyed at the end of the frame
    EXPECT_EQ(sibling->awakes, 0);
    EXPECT_EQ(sibling->starts, 0);
    w.Frame();
    EXPECT_FALSE(second);
    EXPECT_FALSE(sibling);
    EXPECT_EQ(PropertyManager::Instance(), first);   // and it survived the scene load
    EXPECT_NE(Preferences::Instance(), nullptr);
    EXPECT_FALSE(w->preferences().HasKey("NextShowingAdsDateTime"));   // not stamped a second time

    // Loading the first scene again changes nothing either.
    Load("Boot");
    EXPECT_EQ(PropertyManager::Instance(), first);
    EXPECT_EQ(w->FindObjectsOfType<PropertyManager>().size(), 1u);
    EXPECT_FALSE(w->preferences().HasKey("NextShowingAdsDateTime"));
}

TEST_F(SingletonTest, APersistentInstanceWhoseObjectIsDestroyedReadsAbsentAndTheNextOneTakesOver) {
    EXPECT_EQ(Preferences::Instance(), nullptr);
    Engine::GameObject* a = w->CreateGameObject("Preferences");
    a->AddComponent<Preferences>();
    Engine::Object::Destroy(a);
    w.Frame();
    EXPECT_EQ(Preferences::Instance(), nullptr);
    auto* b = w->CreateGameObject("Preferences")->AddComponent<Preferences>();
    EXPECT_EQ(Preferences::Instance(), b);
}

TEST_F(SingletonTest, APerSceneSingletonOfAReloadedSceneBecomesTheNewInstance) {
    w->RegisterScene("Mission", [](Engine::World& world) {
        world.CreateGameObject("Referee")->AddComponent<Referee>();
        world.CreateGameObject("Referee (copy)")->AddComponent<Referee>();
    });
    Load("Mission");
    Engine::Ref<Referee> first = Referee::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "Referee");
    EXPECT_EQ(w->FindObjectsOfType<Referee>().size(), 1u);

    Load("Mission");
    EXPECT_FALSE(first);   // went with its scene
    ASSERT_NE(Referee::Instance(), nullptr);
    EXPECT_EQ(Referee::Instance()->gameObject().name(), "Referee");
    EXPECT_EQ(w->FindObjectsOfType<Referee>().size(), 1u);
}

TEST_F(SingletonTest, OnlyTheFirstKeepAliveObjectOfTheRunSurvives) {
    DontDestroyOnLoad::created = false;   // a new run
    std::vector<Engine::Ref<Engine::GameObject>> built;   // every keep-alive object, in creation order
    auto keepAlive = [&](Engine::World& world, const char* name) {
        Engine::GameObject* g = world.CreateGameObject(name);
        g->AddComponent<DontDestroyOnLoad>();
        built.emplace_back(g);
    };
    w->RegisterScene("A", [&](Engine::World& world) {
        keepAlive(world, "Music");
        keepAlive(world, "Music (copy)");
    });
    w->RegisterScene("B", [&](Engine::World& world) { keepAlive(world, "Canvas"); });

    Load("A");
    Load("B");
    Load("A");   // the first one's own scene again: its new copy is a later one too
    ASSERT_EQ(built.size(), 5u);
    EXPECT_TRUE(built[0]);
    for (size_t i = 1; i < built.size(); ++i) EXPECT_FALSE(built[i]) << i;
    EXPECT_EQ(w.log().Count("Dont destroy : Music"), 4);   // "Music (copy)" included
    EXPECT_TRUE(w.log().Contains("Dont destroy : Canvas"));
}

} // namespace
