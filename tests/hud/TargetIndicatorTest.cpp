#include "hud/TargetIndicator.h"

#include "hud/GuidanceScene.h"

#include <cmath>

namespace {

using namespace HudTesting;
using Engine::GameObject;
using Engine::Vector2;

struct TargetIndicatorTest : GuidanceScene {
    std::shared_ptr<Engine::Sprite> onScreen = SpriteOf("on screen");
    std::shared_ptr<Engine::Sprite> arrow = SpriteOf("arrow");

    // A target with its indicator as the mission scene sets one up; CAMERAAA is the main camera's
    // object unless the test says otherwise.
    TargetIndicator* Target(Vector3 position, GameObject* cameraObject = nullptr, bool withCanvas = true) {
        Engine::World::BuildScope scope(w.world());
        GameObject* g = w.Create("Tanker");
        g->transform().SetPosition(position);
        auto* t = g->AddComponent<TargetIndicator>();
        t->CAMERAAA = cameraObject ? cameraObject : &camera->gameObject();
        if (withCanvas) t->mainCanvas = canvas;
        t->m_targetIconOnScreen = onScreen;
        t->m_targetIconOffScreen = arrow;
        t->m_edgeBuffer = 20.0f;
        t->m_targetIconScale = {0.5f, 0.5f, 1.0f};
        return t;
    }
    static Vector3 IconAt(const TargetIndicator& t) { return t.m_icon->transform().position(); }
};

TEST_F(TargetIndicatorTest, StartMakesOneIconOnTheCanvasNamedAfterTheTarget) {
    TargetIndicator* t = Target({0, 0, 100});
    Frame();
    ASSERT_TRUE(t->m_icon);
    GameObject& icon = t->m_icon->gameObject();
    EXPECT_EQ(icon.name(), "Tanker: OTI icon");
    EXPECT_EQ(icon.transform().parent(), &canvas->transform());
    EXPECT_EQ(icon.transform().localScale(), Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(t->m_iconImage->sprite, onScreen);
    EXPECT_FALSE(t->m_iconImage->raycastTarget);
    EXPECT_EQ(t->mainCamera.get(), camera);
    Frames(3);
    EXPECT_EQ(canvas->transform().childCount(), 1);
}

TEST_F(TargetIndicatorTest, TheCameraOfCameraaaWinsOnlyWhileItIsEnabled) {
    Engine::Camera* cockpit = MakeCamera("cockpit");
    TargetIndicator* first = Target({0, 0, 100}, &cockpit->gameObject());
    Frame();
    EXPECT_EQ(first->mainCamera.get(), cockpit);
    cockpit->SetEnabled(false);
    TargetIndicator* second = Target({0, 0, 100}, &cockpit->gameObject());
    Frame();
    EXPECT_EQ(second->mainCamera.get(), camera);
    EXPECT_EQ(first->mainCamera.get(), camera) << "the view switched: the icon follows the one on screen";
    cockpit->SetEnabled(true);
    Frame();
    EXPECT_EQ(first->mainCamera.get(), cockpit);
    EXPECT_EQ(second->mainCamera.get(), cockpit);
}

TEST_F(TargetIndicatorTest, WithoutCameraaaOrACanvasItMakesNoIconAndSaysWhy) {
    GameObject* bare = w.Create("no camera here");
    TargetIndicator* noCamera = Target({0, 0, 100}, bare);
    TargetIndicator* noCanvas = Target({0, 0, 100}, nullptr, false);
    Frames(2);
    EXPECT_FALSE(noCamera->m_icon);
    EXPECT_FALSE(noCanvas->m_icon);
    EXPECT_TRUE(w.log().Contains("CAMERAAA"));
    EXPECT_TRUE(w.log().Contains("no canvas"));
    // A canvas among the target's own children serves when none is set.
    TargetIndicator* own = Target({0, 0, 100}, nullptr, false);
    auto* ownCanvas = w.Create("own canvas", &own->transform())->AddComponent<Engine::Canvas>();
    Frame();
    EXPECT_EQ(own->mainCanvas.get(), ownCanvas);
    EXPECT_TRUE(own->m_icon);
}

TEST_F(TargetIndicatorTest, TheIconHidesWithItsTargetAndGoesWhenItIsDestroyed) {
    TargetIndicator* t = Target({0, 0, 100});
    Frame();
    Engine::Ref<GameObject> icon = &t->m_icon->gameObject();
    t->gameObject().SetActive(false);
    EXPECT_FALSE(icon->activeSelf());
    t->gameObject().SetActive(true);
    EXPECT_TRUE(icon->activeSelf());
    Engine::Object::Destroy(&t->gameObject());
    Frame();
    EXPECT_FALSE(icon);
    Frames(2);
    EXPECT_EQ(canvas->transform().childCount(), 0);
}

TEST_F(TargetIndicatorTest, ReloadingTheSceneTakesTargetsAndIconsAlong) {
    w->RegisterScene("Range", [this](Engine::World&) {
        camera = MainCamera();
        canvas = w.Create("Canvas")->AddComponent<Engine::Canvas>();
        Target({0, 0, 100});
        Target({0, 0, -100});
    });
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(w->LoadSceneNow("Range"));
        Frames(2);
        EXPECT_EQ(canvas->transform().childCount(), 2);
    }
    EXPECT_EQ(w->FindObjectsOfType<Engine::Image>().size(), 2u);
}

TEST_F(TargetIndicatorTest, AnOnScreenTargetGetsTheIconRightOverIt) {
    const Vector3 where{30, -20, 200};
    TargetIndicator* t = Target(where);
    Frame();
    const Vector3 expected = camera->WorldToScreenPoint(where);
    EXPECT_FALSE(t->m_outOfScreen);
    EXPECT_NEAR(IconAt(*t).x, expected.x, 1e-2f);
    EXPECT_NEAR(IconAt(*t).y, expected.y, 1e-2f);
    EXPECT_NEAR(IconAt(*t).z, 200.0f, 1e-2f);
    EXPECT_EQ(t->m_iconImage->sprite, onScreen);
    EXPECT_EQ(t->m_icon->transform().rotation(), Quaternion::identity);
}

// Off each edge: the arrow, held inside the edge buffer, and pointing (its drawn left side) the way
// the target lies from the screen's centre.
TEST_F(TargetIndicatorTest, OffEachEdgeTheArrowStaysInsideTheBufferAndPointsAtTheTarget) {
    struct Case {
        const char* edge;
        Vector3 position;
        Vector2 toward;   // on screen, y up
    };
    for (const Case c : {Case{"right", {900, 0, 200}, {1, 0}}, Case{"left", {-900, 0, 200}, {-1, 0}},
                         Case{"top", {0, 900, 200}, {0, 1}}, Case{"bottom", {0, -900, 200}, {0, -1}},
                         Case{"top right", {900, 900, 200}, {0.7071f, 0.7071f}},
                         // Behind, the arrow is on the target's own side and points round to it.
                         Case{"behind, right", {900, 0, -200}, {1, 0}}, Case{"behind, left", {-900, 0, -200}, {-1, 0}}}) {
        SCOPED_TRACE(c.edge);
        TargetIndicator* t = Target(c.position);
        Frame();
        EXPECT_TRUE(t->m_outOfScreen);
        EXPECT_EQ(t->m_iconImage->sprite, arrow);
        const Vector3 at = IconAt(*t);
        EXPECT_GE(at.x, 20.0f);
        EXPECT_LE(at.x, 1900.0f);
        EXPECT_GE(at.y, 20.0f);
        EXPECT_LE(at.y, 1060.0f);
        if (c.toward.x != 0) { EXPECT_FLOAT_EQ(at.x, c.toward.x > 0 ? 1900.0f : 20.0f); }
        if (c.toward.y != 0) { EXPECT_FLOAT_EQ(at.y, c.toward.y > 0 ? 1060.0f : 20.0f); }
        if (c.toward.y == 0) { EXPECT_FLOAT_EQ(at.x, c.toward.x > 0 ? 1900.0f : 20.0f); }
        const Vector3 pointing = t->m_icon->transform().rotation() * Vector3::left;
        EXPECT_NEAR(pointing.x, c.toward.x, 1e-3f);
        EXPECT_NEAR(pointing.y, c.toward.y, 1e-3f);
        t->gameObject().SetActive(false);
    }
}

TEST_F(TargetIndicatorTest, WithoutPointTargetTheArrowKeepsItsLastTurn) {
    TargetIndicator* t = Target({900, 0, 200});
    t->PointTarget = false;
    Frame();
    EXPECT_EQ(t->m_iconImage->sprite, arrow);
    EXPECT_EQ(t->m_icon->transform().rotation(), Quaternion::identity);
}

// Straight behind on the view axis the projection lands on the centre with negative depth: not out
// of screen, so the unturned on-screen icon, pushed to the top-right corner inside the buffer.
TEST_F(TargetIndicatorTest, StraightBehindTheIconSitsInTheTopRightCornerUnturned) {
    TargetIndicator* t = Target({0, 0, -300});
    Frame();
    EXPECT_FALSE(t->m_outOfScreen);
    EXPECT_EQ(t->m_iconImage->sprite, onScreen);
    EXPECT_EQ(t->m_icon->transform().rotation(), Quaternion::identity);
    EXPECT_FLOAT_EQ(IconAt(*t).x, 1900.0f);
    EXPECT_FLOAT_EQ(IconAt(*t).y, 1060.0f);
    EXPECT_EQ(IconAt(*t).z, 0.0f);
}

// Behind, down and to the left the un-mirrored point has no positive component to divide by: the
// icon lands in the bottom-left corner instead of at infinity or NaN. Behind, it is on the target's
// own side: below and left in the bottom-left corner, below and right on the right edge low down.
TEST_F(TargetIndicatorTest, BehindTheCameraTheIconLandsOnScreenOnTheTargetsSide) {
    struct Case {
        Vector3 position;
        float x, y;   // NaN: anywhere on screen
    };
    const float any = std::nanf("");
    for (const Case c : {Case{{-400, -300, -100}, 20, 20}, Case{{-0.01f, -0.01f, -300}, any, any}, Case{{600, -300, -100}, 1900, 20}}) {
        SCOPED_TRACE(c.position.x);
        TargetIndicator* t = Target(c.position);
        Frame();
        const Vector3 at = IconAt(*t);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << at.x << ", " << at.y;
        EXPECT_GE(at.x, 20.0f);
        EXPECT_LE(at.x, 1900.0f);
        EXPECT_GE(at.y, 20.0f);
        EXPECT_LE(at.y, 1060.0f);
        if (!std::isnan(c.x)) { EXPECT_FLOAT_EQ(at.x, c.x); }
        if (!std::isnan(c.y)) { EXPECT_FLOAT_EQ(at.y, c.y); }
        t->gameObject().SetActive(false);
    }
}

TEST(TargetIndicatorMaths, Vector3MaxamizeDividesByTheLargestComponent) {
    struct Case {
        Vector3 in, out;
    };
    for (const Case c : {Case{{0.5f, 0.5f, 0}, {1, 1, 0}}, Case{{2, 1, 0}, {1, 0.5f, 0}}, Case{{-1, 0.5f, 0}, {-2, 1, 0}},
                         Case{{0.2f, 0.1f, 0.4f}, {0.5f, 0.25f, 1}},
                         // Nothing above zero to divide by: unchanged.
                         Case{{0, 0, 0}, {0, 0, 0}}, Case{{-1, -2, 0}, {-1, -2, 0}}, Case{{-1, -2, -3}, {-1, -2, -3}}}) {
        const Vector3 got = TargetIndicator::Vector3Maxamize(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-6f);
        EXPECT_NEAR(got.y, c.out.y, 1e-6f);
        EXPECT_NEAR(got.z, c.out.z, 1e-6f);
    }
}

} // namespace
