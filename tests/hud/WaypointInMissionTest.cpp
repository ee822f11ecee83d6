// The waypoint as the mission scene builds it: in the chase view and in the cockpit it follows the
// view on screen, is placed by its centre and kept inside the screen by half its size, and its
// distance read-out stays off the HUD's other pieces.

#include "combat/WeaponLauncher.h"
#include "hud/MissionUI.h"
#include "hud/MissionWayPoint.h"
#include "hud/TargetIndicator.h"
#include "level/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/ObjectPaths.h"
#include "platform/ui/Canvas.h"
#include "scenes/GamePlayScene.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector3;

struct WaypointInMission : ::testing::Test {
    Engine::Testing::TestWorld w;
    MissionWayPoint* waypoint = nullptr;
    LevelManager* levels = nullptr;

    void Play(int level) {
        w->preferences().SetInt("Level", level);
        w->RegisterScene("GamePlay", [](Engine::World& world) { GamePlayScene::Build(world); });
        w->LoadSceneNow("GamePlay");
        w.Frame();
        // The briefing closed: the flight HUD shows.
        ASSERT_NE(w->FindObjectOfType<MissionUI>(), nullptr);
        w->FindObjectOfType<MissionUI>()->btnCloseBriefing();
        w.Frame();
        waypoint = w->FindObjectOfType<MissionWayPoint>();
        levels = w->FindObjectOfType<LevelManager>();
        ASSERT_NE(waypoint, nullptr);
        ASSERT_NE(levels, nullptr);
    }
    // Puts the waypoint where the view on screen sees it at `local` (x right, y up, z ahead), then
    // runs a frame; the jet flies on meanwhile, so it is placed again just before the frame ends.
    void Show(const Vector3& local) {
        Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        waypoint->transform().SetPosition(camera->transform().TransformPoint(local));
        w.Frame();
        Engine::Camera* after = Engine::Camera::main();
        waypoint->transform().SetPosition(after->transform().TransformPoint(local));
        w.Frame(0.0);
    }
    Rect Icon() { return waypoint->img->rectTransform().screenRect(); }
    Rect ReadOut() { return waypoint->Distance->rectTransform().screenRect(); }
    Rect Named(const char* name) {
        const auto found = Engine::ObjectsNamed(w.world(), name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? Rect() : found[0]->GetComponent<Engine::RectTransform>()->screenRect();
    }
};

// In both views: over the target when it is in view, against each edge (and the side of its own
// for a target behind) when it is not, never hanging off the screen.
TEST_F(WaypointInMission, TheIconFollowsEveryViewAndStaysInsideTheScreenByItsCentre) {
    Play(1);
    const float width = static_cast<float>(Engine::Screen::width()), height = static_cast<float>(Engine::Screen::height());
    struct Case {
        const char* where;
        Vector3 local;
        float x, y;   // the icon's centre; NaN: the projection's
    };
    const float any = std::nanf("");
    const Rect first = Icon();
    const float half = first.width / 2.0f;
    const Case cases[] = {
        {"ahead", {-40, 25, 600}, any, any},       {"far right", {6000, 0, 600}, width - half, any},
        {"far left", {-6000, 0, 600}, half, any},  {"high above", {0, 6000, 600}, any, height - half},
        {"far below", {0, -6000, 600}, any, half}, {"behind, left", {-300, 0, -600}, half, any},
        {"behind, right", {300, 0, -600}, width - half, any},
    };
    for (const char* view : {"chase", "cockpit"}) {
        if (std::string(view) == "cockpit") {
            levels->ChangeVieew();
            w.Frame();
            ASSERT_NE(Engine::Camera::main(), nullptr);
            ASSERT_EQ(Engine::Camera::main()->gameObject().name(), "CockpitCamera") << "the view on screen is the main camera";
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(view) + ": " + c.where);
            Show(c.local);
            const Rect icon = Icon();
            EXPECT_GE(icon.xMin(), -1e-3f);
            EXPECT_LE(icon.xMax(), width + 1e-3f);
            EXPECT_GE(icon.yMin(), -1e-3f);
            EXPECT_LE(icon.yMax(), height + 1e-3f);
            const Vector3 projected = Engine::Camera::main()->WorldToScreenPoint(waypoint->transform().position());
            EXPECT_NEAR(icon.center().x, std::isnan(c.x) ? projected.x : c.x, 0.5f);
            EXPECT_NEAR(icon.center().y, std::isnan(c.y) ? projected.y : c.y, 0.5f);
        }
    }
}

// Pushed into the top-left corner the read-out keeps off the health bar; straight ahead, off the
// aim cross; and it never leaves the screen.
TEST_F(WaypointInMission, TheReadOutKeepsOffTheHealthBarAndTheAimCross) {
    Play(1);
    const Rect screen(0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
    for (const Vector3 local : {Vector3(-6000, 6000, 600), Vector3(0, 0, 600), Vector3(6000, -6000, 600), Vector3(-6000, -6000, 600)}) {
        SCOPED_TRACE(local.x);
        Show(local);
        const Rect label = ReadOut();
        EXPECT_FALSE(label.Overlaps(Named("HealthBar")));
        EXPECT_FALSE(label.Overlaps(Named("HealthText")));
        EXPECT_GE(label.xMin(), screen.xMin());
        EXPECT_LE(label.xMax(), screen.xMax());
        EXPECT_GE(label.yMin(), screen.yMin());
        EXPECT_LE(label.yMax(), screen.yMax());
        EXPECT_FALSE(label.Overlaps(Icon())) << "beside the icon, not on it";
        int crosses = 0;
        for (WeaponLauncher* launcher : Engine::ComponentsInChildrenOf<WeaponLauncher>(*levels->Player.get()))
            if (launcher->ShowCrosshair && launcher->CrosshairTexture) {
                const Engine::Vector2 size(static_cast<float>(launcher->CrosshairTexture->width()),
                                           static_cast<float>(launcher->CrosshairTexture->height()));
                EXPECT_FALSE(label.Overlaps(Rect(Engine::Vector2(launcher->crosshairPos) - size * 0.5f, size))) << "the aim cross";
                ++crosses;
            }
        EXPECT_GT(crosses, 0) << "the jet shows an aim cross";
    }
}

// The last mission's waypoint marks its radar among three more targets close by: the radar has no
// marker of its own on the waypoint, the others' markers are drawn under it, and its read-out keeps
// off them.
TEST_F(WaypointInMission, TheTargetMarkersDoNotPileOntoTheWaypoint) {
    Play(24);
    w.Frames(3);
    GameObject* marked = waypoint->target.get();
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->GetComponent<TargetIndicator>(), nullptr);
    const auto markers = w->FindObjectsOfType<TargetIndicator>();
    ASSERT_EQ(markers.size(), 3u);
    const Engine::Canvas* own = waypoint->img->rectTransform().rootCanvas();
    ASSERT_NE(own, nullptr);
    int onScreen = 0;
    for (TargetIndicator* marker : markers) {
        ASSERT_NE(marker->m_icon.get(), nullptr);
        EXPECT_LT(marker->m_icon->rootCanvas()->sortingOrder, own->sortingOrder) << marker->gameObject().name();
        EXPECT_FALSE(ReadOut().Overlaps(marker->m_icon->screenRect())) << marker->gameObject().name();
        if (!marker->m_outOfScreen) ++onScreen;
    }
    EXPECT_EQ(onScreen, 3) << "the targets lie ahead, by the waypoint";

    // In the cockpit the markers are over their targets as that view sees them, as the waypoint is.
    levels->ChangeVieew();
    w.Frame();
    Engine::Camera* view = Engine::Camera::main();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->gameObject().name(), "CockpitCamera");
    for (TargetIndicator* marker : markers) {
        const Vector3 over = view->WorldToScreenPoint(marker->transform().position());
        EXPECT_NEAR(marker->m_icon->transform().position().x, over.x, 0.5f) << marker->gameObject().name();
        EXPECT_NEAR(marker->m_icon->transform().position().y, over.y, 0.5f) << marker->gameObject().name();
    }
}

} // namespace
