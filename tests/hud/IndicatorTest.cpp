/*
 * Puts an Indicator on a player jet in a small world, runs frames and reads back the GUI commands
 * to see which tagged objects are marked, where markers and crosshair land, and through which
 * camera. Jet builds the aircraft with its settings in place before the component wakes, and
 * Tagged adds things to mark. After a Frame, Drawn holds the commands and DrawnWith tells them
 * apart by texture alone, so each kind of art needs a texture of its own. Camera switches come
 * before the frame whose Mode and CurrentCamera are checked.
 */
#include "hud/Indicator.h"

#include "flight/FlightView.h"
#include "flight/PlayerManager.h"
#include "hud/HudScene.h"
#include "platform/math/MathTestHelpers.h"

#include <cmath>

namespace {

using namespace HudTesting;
using Engine::Camera;
using Engine::GameObject;
namespace Mathf = Engine::Mathf;

struct IndicatorTest : HudScene {
    std::shared_ptr<Engine::Texture2D> enemyMarker = Art("enemy marker");
    std::shared_ptr<Engine::Texture2D> targetMarker = Art("target marker", 17, 17);

    // The player's jet at the origin, nose along +z, with its indicator and `cockpitViews` child
    // cameras (switched off, as the rig leaves them); `configure` sets the scene's values before it wakes.
    Indicator* Jet(int cockpitViews = 0, const std::function<void(Indicator&)>& configure = {}) {
        Engine::World::BuildScope scope(w.world());
        GameObject* jet = w.Create("jet");
        jet->SetTag("Player");
        for (int i = 0; i < cockpitViews; ++i)
            MakeCamera("cockpit " + std::to_string(i), {}, {}, &jet->transform())->SetEnabled(false);
        auto* indicator = jet->AddComponent<Indicator>();
        // The two lists pair up by index, so an Enemy is drawn with enemyMarker and a Targets
        // object with targetMarker.
        indicator->TargetTag = {"Enemy", "Targets"};
        indicator->NavTexture = {enemyMarker, targetMarker};
        if (configure) configure(*indicator);
        return indicator;
    }
    size_t Markers() { return DrawnWith(enemyMarker).size() + DrawnWith(targetMarker).size(); }
};

TEST_F(IndicatorTest, MarksTaggedObjectsAheadOfTheNoseAndWithinSightRange) {
    MainCamera();
    Jet();
    const float r = 300.0f;
    // Gives a point 300 units out, turned from +z towards +x: off(45) is about (212, 0, 212).
    const auto off = [r](float degrees) {
        return Vector3(r * std::sin(degrees * Mathf::Deg2Rad), 0.0f, r * std::cos(degrees * Mathf::Deg2Rad));
    };
    struct Case {
        const char* what;
        std::string tag;
        Vector3 position;
        bool marked;
    };
    // The limits sit just past the passing cases: 799 is marked and 800 is not, 45 degrees passes
    // and 50 fails. The enemy 40 degrees up (0.698 radians) is beyond the camera's 30-degree upper
    // half-view and still marked, so the angle from the nose decides, not the edge of the screen.
    const Case cases[] = {
        {"straight ahead at 799", "Enemy", {0, 0, 799}, true},
        {"straight ahead at 800", "Enemy", {0, 0, 800}, false},
        {"45 degrees off the nose", "Enemy", off(45), true},
        {"50 degrees off the nose", "Enemy", off(50), false},
        {"40 degrees above the nose", "Enemy", {0, r * std::sin(0.698f), r * std::cos(0.698f)}, true},
        {"behind", "Enemy", {0, 0, -100}, false},
        {"a ground target ahead", "Targets", {0, -20, 300}, true},
        {"an untagged object ahead", "Untagged", {0, 0, 300}, false},
    };
    for (const Case& c : cases) {
        GameObject* object = Tagged(c.tag, c.position);
        Frame();
        EXPECT_EQ(Markers(), c.marked ? 1u : 0u) << c.what;
        // Retired so that the next case counts its own marker alone.
        object->SetActive(false);
    }
}

TEST_F(IndicatorTest, CentresEachTagsMarkerOnTheProjectedPoint) {
    Camera* camera = MainCamera();
    Jet();
    // Half of a 60-degree vertical view: at depth 100 the top edge is 57.7 units up, so the enemy
    // stands about 28.9 up.
    const float tanHalf = std::tan(30.0f * Mathf::Deg2Rad);
    // Half-way to the top edge of the view, and half-way to its right edge.
    Tagged("Enemy", {0, 100 * tanHalf * 0.5f, 100});
    // The half-width is the half-height times the aspect, 1281/721, which puts this about 51.3
    // units right, some 27 degrees off the nose and well inside the marking angle.
    Tagged("Targets", {100 * tanHalf * camera->aspect() * 0.5f, 0, 100});
    Frame();

    const auto enemy = DrawnWith(enemyMarker), target = DrawnWith(targetMarker);
    ASSERT_EQ(enemy.size(), 1u);
    ASSERT_EQ(target.size(), 1u);
    // Screen y 540.75 from the bottom is 180.25 from the top; the 33 x 21 marker is moved back by 16, 10.
    EXPECT_TRUE(SameRect(enemy[0].rect, {640.5f - 16, 180.25f - 10, 33, 21}));
    // x at three quarters of 1281; the 17 x 17 marker moves back by 8.
    EXPECT_TRUE(SameRect(target[0].rect, {960.75f - 8, 360.5f - 8, 17, 17}));
    EXPECT_EQ(enemy[0].color, (Engine::Color{1, 1, 1, 0.7f}));
}

TEST_F(IndicatorTest, CockpitCameraSwitchesTheModeTheCrosshairAndTheViewMarkersFollow) {
    auto chase = Art("chase crosshair"), cockpit = Art("cockpit crosshair", 64, 64);
    Camera* main = MainCamera();
    // The two offsets differ in sign and size, and the two crosshairs in size, so mixing up the
    // views would shift the expected rectangles.
    Indicator* indicator = Jet(2, [&](Indicator& i) {
        i.Crosshair = chase;
        i.Crosshair_in = cockpit;
        i.CrosshairOffset = {5, -7};
        i.CrosshairOffset_in = {-3, 4};
        i.PrimaryCameraIndex = 1;
    });
    Tagged("Enemy", {0, 0, 200});
    Frame();
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    ASSERT_EQ(DrawnWith(chase).size(), 1u);
    EXPECT_TRUE(DrawnWith(cockpit).empty());
    // 1281/2 - 33/2 + 5, 721/2 - 21/2 - 7.
    EXPECT_TRUE(SameRect(DrawnWith(chase)[0].rect, {640 - 16 + 5, 360 - 10 - 7, 33, 21}));
    EXPECT_EQ(indicator->CurrentCamera.get(), main);
    ASSERT_EQ(DrawnWith(enemyMarker).size(), 1u);
    // The marker keeps the projection's half pixel, 640.5, while the crosshair above starts from
    // the truncated 640.
    EXPECT_NEAR(DrawnWith(enemyMarker)[0].rect.x, 640.5f - 16, 1e-3f);

    // Only the primary cockpit camera means cockpit view.
    Camera* first = indicator->CockpitCamera[0].get();
    Camera* primary = indicator->CockpitCamera[1].get();
    first->SetEnabled(true);
    Frame();
    EXPECT_EQ(indicator->Mode, NavMode::Third);
    first->SetEnabled(false);

    // The primary cockpit camera on, yawed 20 degrees right of the nose: the enemy ahead shows left
    // of centre, through the camera now on screen.
    main->SetEnabled(false);
    primary->transform().SetLocalRotation(Quaternion::Euler(0, 20, 0));
    primary->SetEnabled(true);
    Frame();
    EXPECT_EQ(indicator->Mode, NavMode::Cockpit);
    EXPECT_EQ(indicator->CurrentCamera.get(), primary);
    EXPECT_TRUE(DrawnWith(chase).empty());
    ASSERT_EQ(DrawnWith(cockpit).size(), 1u);
    EXPECT_TRUE(SameRect(DrawnWith(cockpit)[0].rect, {640 - 32 - 3, 360 - 32 + 4, 64, 64}));
    const auto markers = DrawnWith(enemyMarker);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_NEAR(markers[0].rect.x + 16, primary->WorldToScreenPoint({0, 0, 200}).x, 1e-3f);
    // Adding 16 undoes the shift by half the marker's width. With the view yawed 20 degrees the
    // enemy projects to about x = 413, clearly left of the centre at 640.5.
    EXPECT_LT(markers[0].rect.x + 16, 600.0f);

    // Turned to look back at the jet's tail: the enemy is still ahead of the jet, but not of the view.
    primary->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    Frame();
    EXPECT_TRUE(DrawnWith(enemyMarker).empty());
    // The cockpit crosshair follows the mode alone, so it stays when the marker drops out.
    EXPECT_EQ(DrawnWith(cockpit).size(), 1u);
}

TEST_F(IndicatorTest, WithoutRenderingMarksThroughTheMainCameraAndWithoutAnyCameraMarksNothing) {
    // Without the camera pass the GUI pass has no current camera, so the indicator has to fall
    // back on the one tagged as main.
    Engine::RenderModule::Of(w.world()).SetRendersCameras(false);
    auto crosshair = Art("crosshair");
    Camera* main = MainCamera();
    Indicator* indicator = Jet(0, [&](Indicator& i) { i.Crosshair = crosshair; });
    Tagged("Enemy", {0, 0, 200});
    Frame();
    EXPECT_EQ(indicator->CurrentCamera.get(), main);
    EXPECT_EQ(Markers(), 1u);

    Engine::Object::Destroy(&main->gameObject());
    // The second frame starts with the destruction already behind it, so the checks do not depend
    // on when within a frame the camera goes.
    Frame();
    Frame();
    EXPECT_EQ(indicator->CurrentCamera.get(), nullptr);
    EXPECT_EQ(Markers(), 0u);
    EXPECT_EQ(DrawnWith(crosshair).size(), 1u);
}

TEST_F(IndicatorTest, HiddenDrawsNothingAndATagWithoutAMarkerIsSkippedWithALogLine) {
    auto crosshair = Art("crosshair");
    MainCamera();
    Indicator* indicator = Jet(0, [&](Indicator& i) {
        i.Crosshair = crosshair;
        i.Alpha = 0.25f;
        // The tag without a texture comes first, so a skip that stopped the loop or shifted the
        // pairing would lose the Enemy marker too.
        i.TargetTag = {"Untextured", "Enemy"};
        i.NavTexture = {nullptr, enemyMarker};
    });
    Tagged("Untextured", {0, 0, 100});
    Tagged("Enemy", {0, 0, 100});
    Frames(3);
    EXPECT_EQ(DrawnWith(enemyMarker).size(), 1u);
    EXPECT_EQ(Drawn().size(), 2u);   // crosshair and one marker
    for (const GuiDrawCommand& c : Drawn()) EXPECT_EQ(c.color, (Engine::Color{1, 1, 1, 0.25f}));
    // Three frames ran, so a count of 1 means the line is not repeated every frame.
    EXPECT_EQ(w.log().Count("no marker texture for tag 'Untextured'"), 1);

    indicator->Show = false;
    Frame();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(IndicatorTest, ListsTheJetsCamerasWhenTheSceneListsNoneAndPlayerManagerHandsThemToTheRig) {
    Engine::GameObject* rigObject = nullptr;
    FlightView* rig = nullptr;
    Indicator* indicator = nullptr;
    {
        Engine::World::BuildScope scope(w.world());
        rigObject = w.Create("FlightView");
        rigObject->AddComponent<Camera>();
        rig = rigObject->AddComponent<FlightView>();
        indicator = Jet(2);
        indicator->gameObject().AddComponent<PlayerManager>();
    }
    Frame();
    ASSERT_EQ(indicator->CockpitCamera.size(), 2u);
    // The rig's own camera object leads the cycle and the cockpit cameras follow in the
    // indicator's order; the vectors are compared whole, so order and duplicates count.
    std::vector<GameObject*> expected{rigObject};
    for (const auto& camera : indicator->CockpitCamera) {
        EXPECT_EQ(&camera->transform().parent()->gameObject(), &indicator->gameObject());
        expected.push_back(&camera->gameObject());
    }
    EXPECT_EQ(indicator->CockpitCamera[0]->name(), "cockpit 0");
    std::vector<GameObject*> cycle;
    for (const auto& view : rig->Cameras) cycle.push_back(view.get());
    EXPECT_EQ(cycle, expected);

    // Cameras the scene lists are kept as they are.
    Camera* chosen = MakeCamera("chosen");
    // This jet has two child cameras as well, so a size of 1 shows that a list already filled is
    // not extended with them.
    Indicator* listed = Jet(2, [&](Indicator& i) { i.CockpitCamera = {chosen}; });
    ASSERT_EQ(listed->CockpitCamera.size(), 1u);
    EXPECT_EQ(listed->CockpitCamera[0].get(), chosen);
}

} // namespace
