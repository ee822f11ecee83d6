#include "flight/FlightView.h"

#include "flight/FlightScene.h"
#include "flight/IndicatorBase.h"
#include "flight/PlayerController.h"
#include "flight/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/math/MathTestHelpers.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace FlightTesting;
using MathTesting::Near;

struct FlightViewTest : FlightScene {
    // A view: a camera with an audio listener, switched off as the scene leaves it.
    Engine::GameObject* View(const std::string& name, Engine::Transform* parent = nullptr) {
        Engine::GameObject* g = w.Create(name, parent);
        g->AddComponent<Engine::Camera>()->SetEnabled(false);
        g->AddComponent<Engine::AudioListener>()->SetEnabled(false);
        return g;
    }
    // The rig as the mission builds it, its chase camera on.
    FlightView* Rig(std::vector<Engine::GameObject*> sceneViews = {}, Engine::GameObject* target = nullptr) {
        // The scope holds back waking until Cameras and Target are filled in.
        Engine::World::BuildScope scope(w.world());
        Engine::GameObject* g = w.Create("FlightView");
        g->AddComponent<Engine::Camera>();
        g->AddComponent<Engine::AudioListener>();
        auto* rig = g->AddComponent<FlightView>();
        for (auto* v : sceneViews) rig->Cameras.emplace_back(v);
        rig->Target = target;
        return rig;
    }
    // On and Off each need the camera and the listener to agree, so a view that is only half
    // switched satisfies neither.
    static bool On(Engine::GameObject* view) {
        return view->GetComponent<Engine::Camera>()->enabled() && view->GetComponent<Engine::AudioListener>()->enabled();
    }
    static bool Off(Engine::GameObject* view) {
        return !view->GetComponent<Engine::Camera>()->enabled() && !view->GetComponent<Engine::AudioListener>()->enabled();
    }
};

TEST_F(FlightViewTest, TheChaseCameraSettlesBehindAndAboveTheTargetLookingAheadOfTheNose) {
    struct Case {
        const char* what;
        Quaternion attitude;
        Vector3 rigStart;
    };
    const Case cases[] = {
        {"level", Quaternion::identity, {0, 0, 0}},
        {"heading east, from far away", Quaternion::Euler(0, 90, 0), {3000, -500, 800}},
        {"climbing and banked", Quaternion::Euler(-20, 45, 30), {5, 5, 5}},
    };
    for (const Case& c : cases) {
        Engine::GameObject* target = w.Create("target");
        target->transform().SetPositionAndRotation({100, 200, 300}, c.attitude);
        FlightView* rig = Rig({}, target);
        rig->transform().SetPosition(c.rigStart);
        // The closing rate shrinks with the lag (Δ · d · 0.5 of the way per step), so the last stretch
        // closes like 2 / t: after 30 s about 0.07 units are left.
        Steps(1500);
        const Engine::Transform& t = target->transform();
        // Half a unit up for each unit back, times 10: a level target at (100, 200, 300) wants the
        // rig at (100, 205, 290), the square root of 125 away.
        const Vector3 wanted = t.position() + (t.up() * 0.5f - t.forward()) * 10.0f;
        EXPECT_TRUE(Near(rig->transform().position(), wanted, 0.1f)) << c.what;
        EXPECT_NEAR(Vector3::Distance(rig->transform().position(), t.position()), std::sqrt(125.0f), 0.1f) << c.what;
        // Aimed from where the rig really is, not from its ideal spot, so the view direction can
        // be held far tighter than the position.
        const Vector3 aim = (t.position() + t.forward() * 10.0f - rig->transform().position()).normalized();
        EXPECT_TRUE(Near(rig->transform().forward(), aim, 1e-4f)) << c.what;
        Engine::Object::Destroy(target);
        Engine::Object::Destroy(&rig->gameObject());
        w.Frame(kStep);
    }
}

// A drag on the empty view (or the pad's right stick) swings the chase camera round the jet, which
// it then looks at; let go, it springs back behind.
TEST_F(FlightViewTest, TheChaseCameraSwingsRoundTheJetWhileDraggedAndSpringsBack) {
    Engine::GameObject* target = w.Create("target");
    target->transform().SetPosition({0, 300, 0});
    FlightView* rig = Rig({}, target);
    Steps(1500);
    const auto fromJet = [&] { return (rig->transform().position() - target->transform().position()).normalized(); };
    ASSERT_LT(fromJet().z, -0.85f) << "behind to begin with";

    w.input().SetControlAxis("Orbit X", 0.5f);   // half way: 80 degrees round
    Steps(1500);
    EXPECT_NEAR(rig->orbit.x, 80.0f, 0.5f);
    const Vector3 across{fromJet().x, 0.0f, fromJet().z};
    EXPECT_NEAR(Vector3::Angle(across, Vector3::back), 80.0f, 2.0f) << "off to the side: " << ::testing::PrintToString(fromJet());
    const Vector3 toJet = (target->transform().position() - rig->transform().position()).normalized();
    EXPECT_TRUE(Near(rig->transform().forward(), toJet, 1e-3f)) << "looking at the jet";

    w.input().SetControlAxis("Orbit X", 0.0f);
    Steps(1500);
    EXPECT_NEAR(rig->orbit.x, 0.0f, 0.01f);
    EXPECT_LT(fromJet().z, -0.85f) << "behind again";
}

TEST_F(FlightViewTest, FarFromItsSpotTheRigJumpsThereInOneStep) {
    Engine::GameObject* target = w.Create("target");
    FlightView* rig = Rig({}, target);
    rig->positionTargetUp = {0, 0.5f, -1};   // already turned with the target
    // At about 5010 units the share of the way is 0.02 · 5010 · 0.5, roughly 50. It is held to 1,
    // so the rig lands on its spot and does not shoot past it.
    rig->transform().SetPosition({0, 0, 5000});
    w.Frame(kStep);
    EXPECT_TRUE(Near(rig->transform().position(), {0, 5, -10}, 1e-3f));

    rig->transform().SetPosition({0, 5, -11});   // 1 unit off: 0.02 · 1 · 0.5 of the way per step
    w.Frame(kStep);
    EXPECT_NEAR(rig->transform().position().z, -11.0f + 0.01f, 1e-4f);
}

// A wreck sinking into a hill: the camera following it stops short of the ground, over flat ground
// and over a slope alike, and otherwise follows as before.
TEST_F(FlightViewTest, TheChaseCameraNeverGoesBelowTheGround) {
    {
        Engine::World::BuildScope scope(w.world());
        auto* ground = w.Create("Ground")->AddComponent<Engine::TerrainCollider>();
        ground->transform().SetPosition({-500, 0, -500});
        std::vector<float> heights;   // 2 x 2: 50 at x = -500, 150 at x = 500 (local 0 and 1000)
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x) heights.push_back(x == 0 ? 50.0f : 150.0f);
        ground->SetHeights(2, 2, heights, 1000.0f, 1000.0f);
    }
    Engine::GameObject* wreck = w.Create("wreck");
    wreck->transform().SetPosition({0, 300, 0});
    FlightView* rig = Rig({}, wreck);
    Steps(200);
    EXPECT_GT(rig->transform().position().y, 200.0f) << "high above: untouched";
    for (float x : {-400.0f, 0.0f, 400.0f}) {
        wreck->transform().SetPosition({x, 20, 0});   // under the ground everywhere
        Steps(300);
        const float ground = 100.0f + x * 0.1f;   // the slope under the camera's own x
        const Vector3 at = rig->transform().position();
        EXPECT_GE(at.y, 100.0f + at.x * 0.1f + rig->GroundClearance - 1e-3f) << x;
        EXPECT_LT(at.y, ground + 10.0f) << x << ": held just above it";
    }
}

// A shake moves and turns the view a little, dies away within half a second, stands still while the
// clock does, and leaves the view on the pose it follows.
TEST_F(FlightViewTest, AShakeIsSmallShortAndLeavesTheFollowedPose) {
    Engine::GameObject* target = w.Create("target");
    target->transform().SetPosition({0, 300, 0});
    FlightView* rig = Rig({}, target);
    Steps(1500);
    const Vector3 rest = rig->transform().position();
    const Quaternion restTurn = rig->transform().rotation();
    rig->AddShake(0.6f);
    rig->AddShake(0.6f);
    EXPECT_FLOAT_EQ(rig->shake(), 1.0f);
    float farthest = 0.0f;
    for (int i = 0; i < 12; ++i) {
        w.Frame(1.0 / 60.0);
        farthest = std::max(farthest, Vector3::Distance(rig->transform().position(), rest));
    }
    EXPECT_GT(farthest, 0.05f);
    EXPECT_LE(farthest, rig->ShakeDistance * 1.5f);
    Engine::Time::SetTimeScale(0.0f);
    const float held = rig->shake();
    w.Frames(10);
    EXPECT_FLOAT_EQ(rig->shake(), held);
    Engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 30; ++i) w.Frame(1.0 / 60.0);
    EXPECT_EQ(rig->shake(), 0.0f);
    EXPECT_TRUE(Near(rig->transform().position(), rest, 0.05f)) << "back where it follows (still closing in by a hair)";
    EXPECT_LT(Quaternion::Angle(rig->transform().rotation(), restTurn), 0.01f);
}

TEST_F(FlightViewTest, FollowsThePlayersJetUnlessTold) {
    FlightSystem* jet = Aircraft("player", {0, 300, 0}, {}, [](Engine::GameObject& g, FlightSystem&) {
        g.AddComponent<PlayerManager>();
    });
    FlightView* follower = Rig();
    Engine::GameObject* other = w.Create("tower");
    FlightView* told = Rig({}, other);
    w.Frame(kStep);
    EXPECT_EQ(follower->Target.get(), &jet->gameObject());
    EXPECT_EQ(told->Target.get(), other);
    Steps(100);
    // The rig trails a moving jet by the gap d where 0.5 · d · d equals the jet's speed: about 11
    // units at 60 and 14 at 100. With the 11.2 of its own offset that stays well below 40.
    EXPECT_LT(Vector3::Distance(follower->transform().position(), jet->transform().position()), 40.0f);

    Engine::Object::Destroy(&jet->gameObject());
    w.Frame(kStep);
    const Vector3 where = follower->transform().position();
    Steps(10);   // no target: the rig stands still
    EXPECT_TRUE(Near(follower->transform().position(), where));
}

TEST_F(FlightViewTest, TheCycleHoldsTheSceneViewsTheRigAndTheCockpitCameras) {
    Engine::GameObject* sceneView = View("scene view");
    Engine::GameObject* cockpit1 = View("cockpit 1");
    Engine::GameObject* cockpit2 = View("cockpit 2");
    {
        Engine::World::BuildScope scope(w.world());
        Engine::GameObject* jet = w.Create("player");
        auto* indicator = jet->AddComponent<IndicatorBase>();
        indicator->CockpitCamera = {cockpit1->GetComponent<Engine::Camera>(), nullptr,
                                    cockpit2->GetComponent<Engine::Camera>()};
        jet->AddComponent<PlayerManager>();
    }
    FlightView* rig = Rig({sceneView});
    w.Frame(kStep);
    ASSERT_EQ(rig->Cameras.size(), 4u);
    EXPECT_EQ(rig->Cameras[1].get(), &rig->gameObject());
    EXPECT_EQ(rig->Cameras[2].get(), cockpit1);   // in the indicator's order, the empty entry skipped

    const std::vector<Engine::GameObject*> views{sceneView, &rig->gameObject(), cockpit1, cockpit2};
    for (int press = 1; press <= 5; ++press) {
        rig->SwitchCameras();
        w.Frame(kStep);
        // indexCamera starts at 0 although the rig, at 1, is the view that is on. The first press
        // therefore stays on the rig, the fourth wraps to the scene view and the fifth is back at
        // 1.
        const int current = press % 4;
        EXPECT_EQ(rig->indexCamera, current);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(i == current ? On(views[i]) : Off(views[i])) << "press " << press << ", view " << i;
    }
    EXPECT_EQ(w.log().Count("Oye camear"), 5);
}

TEST_F(FlightViewTest, WithNoSceneViewsTheFirstSwitchShowsTheFirstCockpitCamera) {
    Engine::GameObject* cockpit = View("cockpit");
    {
        Engine::World::BuildScope scope(w.world());
        Engine::GameObject* jet = w.Create("player");
        jet->AddComponent<IndicatorBase>()->CockpitCamera = {cockpit->GetComponent<Engine::Camera>()};
        jet->AddComponent<PlayerManager>();
    }
    FlightView* rig = Rig();
    w.Frame(kStep);
    rig->SwitchCameras();
    // The list is the rig and then the cockpit, so stepping from 0 to 1 already changes the
    // picture. The switch shows at once, without a frame.
    EXPECT_TRUE(On(cockpit));
    EXPECT_TRUE(Off(&rig->gameObject()));
}

TEST_F(FlightViewTest, WithOnlyItselfTheRigSwitchesBackToItself) {
    FlightView* rig = Rig();
    w.Frame(kStep);
    rig->SwitchCameras();
    // With one entry, 0 + 1 wraps to 0, and the rig must end up on instead of being switched off
    // as the view that is left.
    EXPECT_EQ(rig->indexCamera, 0);
    EXPECT_TRUE(On(&rig->gameObject()));
}

TEST_F(FlightViewTest, AGoneViewIsSkippedAndTheChaseCameraComesBackOn) {
    Engine::GameObject* cockpit = View("cockpit");
    FlightView* rig = Rig();
    rig->AddCamera(cockpit);
    w.Frame(kStep);
    rig->SwitchCameras();
    ASSERT_TRUE(On(cockpit));
    Engine::Object::Destroy(cockpit);
    w.Frame(kStep);
    w.Frame(kStep);   // the per-frame check restores a working view
    EXPECT_TRUE(On(&rig->gameObject()));
    rig->SwitchCameras();   // the gone view has left the cycle: the rig is all there is
    EXPECT_EQ(rig->Cameras.size(), 1u);
    EXPECT_EQ(rig->indexCamera, 0);
    EXPECT_TRUE(On(&rig->gameObject()));
}

// The jet is shot down in either view and a new one brings its own cockpit camera: one press still
// goes from the chase view to the new cockpit, and the next one back.
TEST_F(FlightViewTest, AfterANewJetOnePressReachesItsCockpit) {
    for (const bool shotDownInCockpit : {false, true}) {
        SCOPED_TRACE(shotDownInCockpit ? "shot down in the cockpit" : "shot down in chase view");
        FlightView* rig = Rig();
        Engine::GameObject* first = View("first cockpit");
        rig->AddCamera(first);
        w.Frame(kStep);
        if (shotDownInCockpit) rig->SwitchCameras();
        Engine::Object::Destroy(first);
        w.Frame(kStep);
        Engine::GameObject* second = View("second cockpit");
        rig->AddCamera(second);
        w.Frame(kStep);
        ASSERT_TRUE(On(&rig->gameObject()));
        rig->SwitchCameras();
        EXPECT_TRUE(On(second));
        EXPECT_TRUE(Off(&rig->gameObject()));
        rig->SwitchCameras();
        EXPECT_TRUE(On(&rig->gameObject()));
        Engine::Object::Destroy(&rig->gameObject());
        Engine::Object::Destroy(second);
        w.Frame(kStep);
    }
}

TEST_F(FlightViewTest, TheViewButtonSwitchesThroughThePlayersControls) {
    auto* slider = w.Create("sensitivity slider")->AddComponent<Engine::Slider>();
    PlayerController* controls = nullptr;
    Aircraft("player", {}, {}, [&](Engine::GameObject& g, FlightSystem&) {
        controls = g.AddComponent<PlayerController>();
        // Without a slider the controls would stay off.
        controls->myslider = slider;
    });
    w.Frame(kStep);
    // The receiver is looked up by name, so the odd spelling has to match exactly.
    EXPECT_TRUE(controls->InvokeReceiver("ChangeVieew"));   // no rig in the scene: nothing happens
    EXPECT_FALSE(w.log().Contains("Oye camear"));

    // The controls are built anew so that their start runs with the rig already in the scene and
    // can find it for View.
    Engine::Object::Destroy(&controls->gameObject());
    w.Frame(kStep);
    FlightView* rig = Rig();
    rig->AddCamera(View("cockpit"));
    Aircraft("player", {}, {}, [&](Engine::GameObject& g, FlightSystem&) {
        controls = g.AddComponent<PlayerController>();
        controls->myslider = slider;
    });
    w.Frame(kStep);
    EXPECT_EQ(controls->View.get(), rig);
    controls->InvokeReceiver("ChangeVieew");
    EXPECT_EQ(rig->indexCamera, 1);
}

} // namespace
