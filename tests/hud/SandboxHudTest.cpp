// The flight HUD on the free-flight range: the player's jet as the range builds it carries the
// indicator and the radar, its cockpit camera reaches the camera rig, and the HUD follows the view
// the player switches to.

#include "combat/AIController.h"
#include "flight/FlightView.h"
#include "hud/HudTextures.h"
#include "hud/Indicator.h"
#include "hud/RadarSystem.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/RenderModule.h"
#include "scenes/JetTemplates.h"
#include "scenes/SandboxScene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::GuiDrawCommand;
using Engine::Vector3;

struct SandboxHud : ::testing::Test {
    Engine::Testing::TestWorld w;
    GameObject* player = nullptr;

    void SetUp() override {
        Engine::RenderModule::Of(w.world()).SetRendersCameras(true);
        SandboxScene::Options options;
        options.enemyCount = 0;   // the test brings its own
        w->RegisterScene("Sandbox", [=](Engine::World& world) { SandboxScene::Build(world, options); });
        w->LoadSceneNow("Sandbox");
        w.Frame();
        player = w->FindWithTag("Player");
        ASSERT_NE(player, nullptr);
    }
    std::vector<GuiDrawCommand> DrawnWith(std::string_view texture) {
        std::vector<GuiDrawCommand> found;
        for (const GuiDrawCommand& c : Engine::GuiModule::Of(w.world()).commands())
            if (c.texture && c.texture->name() == texture) found.push_back(c);
        return found;
    }
};

TEST_F(SandboxHud, ThePlayersJetMarksAndShowsAnEnemyAheadInChaseAndCockpitView) {
    auto* indicator = player->GetComponent<Indicator>();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(player->GetComponent<RadarSystem>(), nullptr);
    ASSERT_EQ(indicator->CockpitCamera.size(), 1u);
    Engine::Camera* cockpit = indicator->CockpitCamera[0].get();
    ASSERT_NE(cockpit, nullptr);
    EXPECT_EQ(cockpit->transform().parent(), &player->transform());
    auto* rig = w->FindObjectOfType<FlightView>();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->Cameras.size(), 2u);
    EXPECT_EQ(rig->Cameras[1].get(), &cockpit->gameObject());

    GameObject* enemy = w->Instantiate(JetTemplates::EnemyJet(JetTemplates::Kind::Gun),
                                       player->transform().position() + Vector3(0, 0, 300), player->transform().rotation());
    enemy->GetComponent<AIController>()->SetEnabled(false);
    w.Frames(2);
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    EXPECT_EQ(DrawnWith(HudTextures::Crosshair).size(), 1u);
    EXPECT_EQ(DrawnWith(HudTextures::EnemyMarker).size(), 1u);
    // The radar in the top-right corner of the 1280-pixel screen, 20 pixels in; the enemy some 75
    // pixels north of its centre at 4 units a pixel.
    const auto face = DrawnWith(HudTextures::RadarBackground);
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].rect, (Engine::Rect{1280 - 256 - 20, 20, 256, 256}));
    const auto blips = DrawnWith(HudTextures::EnemyBlip);
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_NEAR(blips[0].rect.center().x, 1132, 2.0f);
    EXPECT_NEAR(blips[0].rect.center().y, 148 - 75, 4.0f);
    EXPECT_EQ(blips[0].rect.width, 8.0f);

    rig->SwitchCameras();
    w.Frames(2);
    EXPECT_EQ(indicator->Mode, NavMode::Cockpit);
    EXPECT_EQ(indicator->CurrentCamera.get(), cockpit);
    EXPECT_TRUE(DrawnWith(HudTextures::Crosshair).empty());
    EXPECT_EQ(DrawnWith(HudTextures::CrosshairCockpit).size(), 1u);
    EXPECT_EQ(DrawnWith(HudTextures::EnemyMarker).size(), 1u);
}

} // namespace
