// The flight HUD on the free-flight range: the player's jet as the range builds it carries the
// indicator and the radar, its cockpit camera reaches the camera rig, and the HUD follows the view
// the player switches to.

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "flight/PlayerController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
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

TEST_F(SandboxHud, ThePlayersJetMarksAndShowsAnEnemyAheadInChaseAndCockpitViewAndLooksBack) {
    auto* indicator = player->GetComponent<Indicator>();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(player->GetComponent<RadarSystem>(), nullptr);
    ASSERT_EQ(indicator->CockpitCamera.size(), 1u);
    Engine::Camera* cockpit = indicator->CockpitCamera[0].get();
    ASSERT_NE(cockpit, nullptr);
    EXPECT_EQ(cockpit->transform().parent(), &player->transform());
    auto* rig = w->FindObjectOfType<FlightView>();
    ASSERT_NE(rig, nullptr);
    // The view button's cycle: chase, cockpit, then the look-back view over the canopy.
    ASSERT_EQ(rig->Cameras.size(), 3u);
    EXPECT_EQ(rig->Cameras[1].get(), &cockpit->gameObject());
    GameObject* rear = rig->Cameras[2].get();
    ASSERT_NE(rear, nullptr);
    EXPECT_EQ(rear->name(), "RearViewCamera");
    EXPECT_EQ(rear->transform().parent(), &player->transform());
    EXPECT_LT(Vector3::Dot(rear->transform().forward(), player->transform().forward()), -0.9f);

    GameObject* enemy = w->Instantiate(JetTemplates::EnemyJet(JetTemplates::Kind::Gun),
                                       player->transform().position() + Vector3(0, 0, 300), player->transform().rotation());
    enemy->GetComponent<AIController>()->SetEnabled(false);
    w.Frames(2);
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    // One sight in chase view: the gun's aim marker, where the rounds go; no fixed crosshair on the
    // jet's tail.
    EXPECT_TRUE(DrawnWith(HudTextures::Crosshair).empty());
    EXPECT_EQ(DrawnWith("crosshair").size(), 1u);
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
    EXPECT_EQ(DrawnWith(HudTextures::CrosshairCockpit).size(), 1u) << "the cockpit keeps its boresight";
    EXPECT_EQ(DrawnWith("crosshair").size(), 1u);
    EXPECT_EQ(DrawnWith(HudTextures::EnemyMarker).size(), 1u);

    // Looking back: the rear camera alone is on, and the enemy ahead is behind it, so no marker or
    // sight of the way ahead is drawn.
    rig->SwitchCameras();
    w.Frames(2);
    EXPECT_TRUE(rear->GetComponent<Engine::Camera>()->enabled());
    EXPECT_FALSE(cockpit->enabled());
    EXPECT_TRUE(DrawnWith(HudTextures::CrosshairCockpit).empty());
    EXPECT_TRUE(DrawnWith(HudTextures::EnemyMarker).empty());

    rig->SwitchCameras();   // and round to the chase view
    w.Frames(2);
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    EXPECT_FALSE(rear->GetComponent<Engine::Camera>()->enabled());
}

TEST_F(SandboxHud, TheHealthBarShowsHealthAboveFullInASecondColourAndTheNumberAgrees) {
    for (const char* name : {"HealthOverflow", "Health", "HealthBar"}) ASSERT_NE(w->Find(name), nullptr) << name;
    auto* overflow = w->Find("HealthOverflow")->GetComponent<Engine::Image>();
    auto* number = w->Find("Health")->GetComponent<Engine::Text>();
    auto* bar = w->Find("HealthBar")->GetComponent<Engine::Image>();
    EXPECT_EQ(overflow->fillAmount(), 0.0f);
    EXPECT_EQ(number->text, "100%");
    EXPECT_NE(overflow->color, bar->color);

    // Healing past full: 200 hit points are 100 %; the repair volume's 100 more make 150 %.
    player->GetComponent<DamageManager>()->HP += 100;
    w.Frames(2);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(overflow->fillAmount(), 0.5f);
    EXPECT_EQ(number->text, "150%");
    player->SendMessage(kApplyDamageMessage, DamagePackage{200, nullptr});
    w.Frames(2);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(overflow->fillAmount(), 0.0f);
    EXPECT_EQ(number->text, "50%");
}

// The slider has a track, a fill up to its value and a handle; a press three quarters along it sets
// the sensitivity of the jet in the air, and of the next one after a loss.
TEST_F(SandboxHud, TheSensitivitySliderShowsItsValueAndSteersTheJetInTheAir) {
    GameObject* slider = w->Find("SensitivitySlider");
    ASSERT_NE(slider, nullptr);
    std::vector<Engine::Image*> images = slider->GetComponentsInChildren<Engine::Image>();
    ASSERT_EQ(images.size(), 3u) << "track, fill and handle";
    for (Engine::Image* image : images) EXPECT_GT(image->color.a, 0.5f) << image->name();
    auto* s = slider->GetComponent<Engine::Slider>();
    EXPECT_EQ(s->value(), 1.0f) << "the stored factor";
    EXPECT_NEAR(s->fillRect->anchorMax->x, (1.0f - 0.2f) / 2.8f, 1e-5f);

    const Engine::Rect track = slider->GetComponent<Engine::RectTransform>()->screenRect();
    auto tap = [&](float along) {
        Engine::UiSystem::Of(w.world()).Click({track.x + along * track.width, track.y + track.height / 2});
        w.Frames(2);
    };
    tap(0.75f);
    EXPECT_NEAR(s->value(), 0.2f + 0.75f * 2.8f, 0.02f);
    EXPECT_NEAR(player->GetComponent<PlayerController>()->Sensitivity, s->value(), 1e-5f);
    EXPECT_NEAR(s->handleRect->anchorMin->x, 0.75f, 0.01f);

    player->SendMessage(kApplyDamageMessage, DamagePackage{1000, nullptr});
    w.Step(3.2);
    player = w->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    tap(0.25f);
    EXPECT_NEAR(player->GetComponent<PlayerController>()->Sensitivity, 0.2f + 0.25f * 2.8f, 0.02f);
}

} // namespace
