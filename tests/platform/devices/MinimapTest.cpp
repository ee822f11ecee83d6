// The minimap kit: markers listed while they live, removed on request or with their object.

#include "platform/runtime/GameObject.h"
#include "platform/sdk/Minimap.h"
#include "platform/sdk/MinimapMarker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;

// Reads the live list afresh on every call and keeps its order, so comparing the result checks
// both which markers are listed and in what sequence.
std::vector<std::string> MarkedNames() {
    std::vector<std::string> names;
    for (MinimapMarker* m : Minimap::Markers()) names.push_back(m->gameObject().name());
    return names;
}

TEST(MinimapTest, ListsLiveMarkersInCreationOrder) {
    TestWorld w;
    auto* player = w.Create("player")->AddComponent<MinimapMarker>();
    player->icon = "jet";
    player->color = Color::green;
    player->rotateWithObject = true;
    player->transform().SetEulerAngles({0, 90, 0});
    w.Create("enemy1")->AddComponent<MinimapMarker>();
    auto* hidden = w.Create("enemy2")->AddComponent<MinimapMarker>();
    w.Create("scenery");
    EXPECT_EQ(MarkedNames(), (std::vector<std::string>{"player", "enemy1", "enemy2"}));

    // Two separate ways off the list: first the component alone is disabled, then it is enabled
    // again and its object deactivated. Without the re-enabling, the last check would pass because
    // of the component and prove nothing about the object.
    hidden->SetEnabled(false);
    EXPECT_EQ(MarkedNames(), (std::vector<std::string>{"player", "enemy1"}));
    hidden->SetEnabled(true);
    hidden->gameObject().SetActive(false);
    EXPECT_EQ(MarkedNames(), (std::vector<std::string>{"player", "enemy1"}));

    // The heading comes from the yaw of 90 set on the transform above; the tolerance allows for
    // the trip through a rotation.
    EXPECT_NEAR(player->heading(), 90.0f, 1e-3f);
    EXPECT_EQ(Minimap::Markers().front()->icon, "jet");
}

TEST(MinimapTest, RemoveMarkerTakesItOffAtOnceAndTheObjectLives) {
    TestWorld w;
    GameObject* enemy = w.Create("enemy");
    GameObject* icon = w.Create("icon", &enemy->transform());   // a marker on a child counts too
    icon->AddComponent<MinimapMarker>();
    // A bystander outside the enemy's hierarchy, so that removing too much would show as well as
    // removing too little.
    w.Create("other")->AddComponent<MinimapMarker>();

    EXPECT_EQ(Minimap::RemoveMarker(enemy), 1);
    EXPECT_EQ(MarkedNames(), std::vector<std::string>{"other"});
    EXPECT_EQ(Minimap::RemoveMarker(enemy), 0);   // twice is harmless
    // The list must be right before this frame runs; only the check that the component itself is
    // gone waits for it.
    w.Frame();
    EXPECT_EQ(icon->GetComponent<MinimapMarker>(), nullptr);
    EXPECT_TRUE(enemy->IsAlive());

    // Objects without a marker, or none at all, are fine.
    EXPECT_EQ(Minimap::RemoveMarker(w.Create("plain")), 0);
    EXPECT_EQ(Minimap::RemoveMarker(nullptr), 0);
}

TEST(MinimapTest, DestroyingTheObjectRemovesItsMarker) {
    TestWorld w;
    GameObject* enemy = w.Create("enemy");
    enemy->AddComponent<MinimapMarker>();
    w.Create("other")->AddComponent<MinimapMarker>();
    Object::Destroy(enemy, 1.0f);
    // Half of the one-second delay has passed here; the next step brings the total to 0.5 + 0.6 =
    // 1.1, beyond it.
    w.Step(0.5);
    EXPECT_EQ(MarkedNames(), (std::vector<std::string>{"enemy", "other"}));   // alive until its time
    w.Step(0.6);
    EXPECT_EQ(MarkedNames(), std::vector<std::string>{"other"});
}

} // namespace
