#include "hud/ModernIndicator.h"

#include "hud/HudScene.h"
#include "platform/gui/GuiModule.h"
#include "platform/math/MathTestHelpers.h"

namespace {

using namespace HudTesting;
using Engine::Camera;
using Engine::GameObject;
using MathTesting::Near;

struct ModernIndicatorTest : HudScene {
    std::shared_ptr<Engine::Texture2D> marker = Art("marker");
    std::shared_ptr<Engine::Texture2D> crosshair = Art("cockpit crosshair", 65, 65);
    std::shared_ptr<Engine::Texture2D> horizon = Art("horizon", 301, 9);
    std::shared_ptr<Engine::Texture2D> ladder = Art("ladder", 121, 40);
    Camera* cockpit = nullptr;

    // A flying jet with the cockpit HUD and one cockpit camera (off) looking along the nose; its
    // speed is Speed + MoveSpeed, held there by setting both to `halfSpeed`.
    ModernIndicator* Jet(Vector3 position, Quaternion attitude, float halfSpeed = 50.0f) {
        ModernIndicator* indicator = nullptr;
        Aircraft("jet", position, attitude, [&](GameObject& jet, FlightSystem& flight) {
            flight.Speed = halfSpeed;
            flight.MoveSpeed = halfSpeed;
            cockpit = MakeCamera("cockpit", {}, {}, &jet.transform());
            cockpit->SetEnabled(false);
            indicator = jet.AddComponent<ModernIndicator>();
            indicator->TargetTag = {"Enemy"};
            indicator->NavTexture = {marker};
            indicator->Crosshair_in = crosshair;
            indicator->CrosshairOffset = {6, -4};
            indicator->CrosshairOffset_in = {100, 100};
            indicator->HlineTexture = horizon;
            indicator->HlineStepTexture = ladder;
        });
        return indicator;
    }
};

TEST_F(ModernIndicatorTest, DrawsNothingAtAllInChaseView) {
    MainCamera();
    ModernIndicator* indicator = Jet({0, 100, 0}, {});
    Tagged("Enemy", {0, 100, 200});
    Frames(2);
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ModernIndicatorTest, CockpitHudTurnsWithTheRollScrollsWithAltitudeAndShowsTheSpeed) {
    // A skin whose labels are centred, to see the speed read-out ask for upper-left text.
    Engine::GuiModule::Of(w.world()).defaultSkin.label.alignment = Engine::TextAnchor::MiddleCenter;
    Camera* main = MainCamera();
    ModernIndicator* indicator = Jet({0, 250, 0}, Quaternion::Euler(0, 0, 30));
    Tagged("Enemy", {0, 250, 400});
    main->SetEnabled(false);
    cockpit->SetEnabled(true);
    Frame();
    ASSERT_EQ(indicator->Mode, NavMode::Cockpit);

    const auto& drawn = Drawn();
    ASSERT_EQ(drawn.size(), 5u);
    for (const GuiDrawCommand& c : drawn) EXPECT_EQ(c.color, Engine::Color::green) << c.text;

    // The crosshair moves by the chase-view offset; the marker sits on the enemy dead ahead.
    EXPECT_EQ(drawn[0].texture, crosshair.get());
    EXPECT_TRUE(SameRect(drawn[0].rect, {640 - 32 + 6, 360 - 32 - 4, 65, 65}));
    EXPECT_EQ(drawn[1].texture, marker.get());
    EXPECT_TRUE(SameRect(drawn[1].rect, {640.5f - 16, 360.5f - 10, 33, 21}, 1e-2f));
    EXPECT_EQ(drawn[1].matrix, Engine::Matrix4x4::identity);

    // The horizon and the ladder turn 30 degrees clockwise about the screen centre (640, 360).
    EXPECT_EQ(drawn[2].texture, horizon.get());
    EXPECT_TRUE(SameRect(drawn[2].rect, {640 - 150, 360 - 4, 301, 9}));
    EXPECT_EQ(drawn[3].texture, ladder.get());
    EXPECT_EQ(drawn[3].kind, Engine::GuiCommandKind::TextureWithTexCoords);
    EXPECT_TRUE(SameRect(drawn[3].rect, {640 - 60, 360 - 200, 121, 400}));
    // Five repeats, offset by one repeat per 100 units of altitude: 250 units up is 2.5.
    EXPECT_TRUE(SameRect(drawn[3].uv, {1, 2.5f, 1, 5}, 1e-4f));
    for (int i : {2, 3}) {
        const Vector3 right = drawn[i].matrix.MultiplyPoint3x4({740, 360, 0});
        EXPECT_TRUE(Near(right, {640 + 86.6025f, 360 + 50, 0}, 1e-2f)) << i;
        EXPECT_TRUE(Near(drawn[i].matrix.MultiplyPoint3x4({640, 360, 0}), {640, 360, 0}, 1e-3f)) << i;
    }

    // The speed, upper left, with the matrix restored.
    const GuiDrawCommand& speed = drawn[4];
    EXPECT_EQ(speed.kind, Engine::GuiCommandKind::Label);
    EXPECT_EQ(speed.text, "100");
    EXPECT_TRUE(SameRect(speed.rect, {640 - 170, 360 - 150, 400, 30}));
    EXPECT_EQ(speed.style.alignment, Engine::TextAnchor::UpperLeft);
    EXPECT_GE(speed.style.outlineColor.a, 0.8f) << "outlined";
    EXPECT_EQ(speed.matrix, Engine::Matrix4x4::identity);

    // Level again (the flight model holds the attitude it is given): the horizon lies flat.
    indicator->flight->mainRot = Quaternion::identity;
    indicator->transform().SetRotation(Quaternion::identity);
    Frame();
    EXPECT_EQ(Drawn()[2].matrix, Engine::Matrix4x4::identity);
}

TEST_F(ModernIndicatorTest, SpeedReadsOutToSevenSignificantDigits) {
    struct Case {
        float halfSpeed;
        const char* text;
    };
    for (const Case& c : {Case{20.25f, "40.5"}, Case{61.72839f, "123.4568"}, Case{0.0f, "0"}}) {
        MainCamera()->SetEnabled(false);
        ModernIndicator* indicator = Jet({}, {}, c.halfSpeed);
        cockpit->SetEnabled(true);
        Frames(2);
        ASSERT_FALSE(Drawn().empty());
        EXPECT_EQ(Drawn().back().text, c.text) << c.halfSpeed;
        indicator->gameObject().SetActive(false);
    }
}

} // namespace
