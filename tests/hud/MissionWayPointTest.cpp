#include "hud/MissionWayPoint.h"

#include "hud/GuidanceScene.h"
#include "hud/TargetIndicator.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace HudTesting;
using Engine::GameObject;

// The waypoint sits on the camera's object, looking where the camera looks; the player's jet flies
// ahead of it.
struct MissionWayPointTest : GuidanceScene {
    MissionWayPoint* waypoint = nullptr;
    GameObject* target = nullptr;
    GameObject* player = nullptr;

    void SetUp() override {
        GuidanceScene::SetUp();
        Engine::World::BuildScope scope(w.world());
        GameObject* icon = w.Create("Waypoint", &canvas->transform());
        icon->AddComponent<Engine::RectTransform>()->sizeDelta = {64, 64};
        auto* image = icon->AddComponent<Engine::Image>(SpriteOf("waypoint"));
        auto* readout = w.Create("Distance", &canvas->transform())->AddComponent<Engine::Text>();
        target = w.Create("Convoy");
        player = w.Create("Player");
        waypoint = camera->gameObject().AddComponent<MissionWayPoint>();
        waypoint->img = image;
        waypoint->target = target;
        waypoint->Distance = readout;
        waypoint->Player = player;
    }
    Vector3 IconAt() { return waypoint->img->transform().position(); }
};

TEST_F(MissionWayPointTest, OnScreenTheIconSitsOverTheTarget) {
    target->transform().SetPosition({-40, 25, 300});
    Frame();
    const Vector3 expected = camera->WorldToScreenPoint(target->transform().position());
    EXPECT_NEAR(IconAt().x, expected.x, 1e-2f);
    EXPECT_NEAR(IconAt().y, expected.y, 1e-2f);
    EXPECT_EQ(IconAt().z, 0.0f);
}

// Half the 64-pixel icon is kept inside every edge of the 1920 x 1080 screen; a target behind goes to
// the side its mirrored projection lands on.
TEST_F(MissionWayPointTest, TheIconStaysInsideTheScreenAndATargetBehindGoesToASideEdge) {
    struct Case {
        const char* where;
        Vector3 position;
        float x, y;   // NaN: wherever the projection puts it
    };
    const float any = std::nanf("");
    for (const Case c : {Case{"far right", {5000, 0, 300}, 1888, any}, Case{"far left", {-5000, 0, 300}, 32, any},
                         Case{"high above", {0, 5000, 300}, any, 1048}, Case{"far below", {0, -5000, 300}, any, 32},
                         Case{"behind, left", {-100, 0, -300}, 1888, any}, Case{"behind, right", {100, 0, -300}, 32, any},
                         Case{"behind, low", {0, -400, -300}, 32, 1048}}) {
        SCOPED_TRACE(c.where);
        target->transform().SetPosition(c.position);
        Frame();
        EXPECT_GE(IconAt().x, 32.0f);
        EXPECT_LE(IconAt().x, 1888.0f);
        EXPECT_GE(IconAt().y, 32.0f);
        EXPECT_LE(IconAt().y, 1048.0f);
        if (!std::isnan(c.x)) { EXPECT_FLOAT_EQ(IconAt().x, c.x); }
        if (!std::isnan(c.y)) { EXPECT_FLOAT_EQ(IconAt().y, c.y); }
    }
}

// Placed on the waypoint itself (its own target), the component has no "behind" of its own: behind
// the camera still counts, so a waypoint behind the player never shows as if it were ahead, and it
// goes to the edge on the target's own side, where the target markers point too. (Behind the
// object's forward axis, above, the icon keeps to the side its mirrored projection lands on.)
TEST_F(MissionWayPointTest, OnTheWaypointItselfATargetBehindTheCameraGoesToTheEdgeOnItsOwnSide) {
    auto* own = target->AddComponent<MissionWayPoint>();
    own->img = waypoint->img;
    own->target = target;
    waypoint->SetEnabled(false);
    auto* marker = target->AddComponent<TargetIndicator>();
    marker->CAMERAAA = &camera->gameObject();
    marker->mainCanvas = canvas;
    marker->m_targetIconOnScreen = marker->m_targetIconOffScreen = SpriteOf("marker");
    marker->m_edgeBuffer = 20.0f;
    marker->m_targetIconScale = {0.5f, 0.5f, 1.0f};
    struct Case {
        Vector3 position;
        float x;
        bool markerLeft;   // the marker's half of the screen
    };
    // Just behind and a little left and above, the marker's own formula (the un-mirrored point
    // divided by its largest part) puts it on the top edge right of the centre: the one case where
    // the two part ways.
    for (const Case c : {Case{{-100, 50, -300}, 32, false}, Case{{100, 50, -300}, 1888, false},
                         Case{{-900, -200, -100}, 32, true}, Case{{900, 300, -100}, 1888, false},
                         Case{{-400, 0, -200}, 32, true}}) {
        SCOPED_TRACE(c.position.x);
        target->transform().SetPosition(c.position);
        Frame();
        EXPECT_FLOAT_EQ(IconAt().x, c.x);
        EXPECT_EQ(marker->m_icon->transform().position().x < 960.0f, c.markerLeft) << "the marker's side";
    }
    target->transform().SetPosition({-100, 50, 300});
    Frame();
    EXPECT_NEAR(IconAt().x, camera->WorldToScreenPoint(target->transform().position()).x, 1e-2f) << "ahead: over it";
}

// The icon is placed by its centre whatever its pivot: with a corner pivot it still sits centred
// over the target and stops half its size inside every edge.
TEST_F(MissionWayPointTest, TheIconIsPlacedByItsCentreWhateverItsPivot) {
    auto& rect = waypoint->img->rectTransform();
    rect.pivot = Engine::Vector2{0, 0};
    struct Case {
        Vector3 position;
        float x, y;   // NaN: the projection
    };
    const float any = std::nanf("");
    for (const Case c : {Case{{-40, 25, 300}, any, any}, Case{{5000, 0, 300}, 1888, any}, Case{{0, 5000, 300}, any, 1048},
                         Case{{-5000, -5000, 300}, 32, 32}}) {
        target->transform().SetPosition(c.position);
        Frame();
        const Vector3 projected = camera->WorldToScreenPoint(c.position);
        const Engine::Vector2 centre = rect.screenRect().center();
        EXPECT_NEAR(centre.x, std::isnan(c.x) ? projected.x : c.x, 1e-2f);
        EXPECT_NEAR(centre.y, std::isnan(c.y) ? projected.y : c.y, 1e-2f);
    }
}

TEST_F(MissionWayPointTest, TheReadOutIsTheWholeMetresFromThePlayer) {
    struct Case {
        Vector3 player;
        const char* text;
    };
    for (const Case c : {Case{{0, 0, 249.9f}, "249m"}, Case{{0, 0, 0.4f}, "0m"}, Case{{300, 400, 0}, "500m"},
                         Case{{0, -1200.75f, 0}, "1200m"}}) {
        player->transform().SetPosition(c.player);
        Frame();
        EXPECT_EQ(waypoint->Distance->text, c.text);
    }
}

TEST_F(MissionWayPointTest, WithoutATargetOnlyTheReadOutRuns) {
    waypoint->target = nullptr;
    const Vector3 before = IconAt();
    player->transform().SetPosition({0, 0, 42});
    Frame();
    EXPECT_EQ(IconAt(), before);
    EXPECT_EQ(waypoint->Distance->text, "42m");
}

} // namespace
