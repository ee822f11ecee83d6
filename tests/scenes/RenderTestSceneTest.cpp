// The render regression scene, headless: what it must contain and how its controls behave.

#include "app/GameScenes.h"
#include "platform/render/Camera.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/MeshRenderer.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "scenes/RenderTestHud.h"
#include "scenes/RenderTestViews.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// GoogleTest builds a new fixture for each test, so each one starts from a freshly loaded scene
// and nothing it fires or switches carries over.
class RenderTestSceneTest : public ::testing::Test {
protected:
    // The scenes must be registered before one can be loaded by name. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests can use the scene without checking again that it
    // loaded.
    void SetUp() override {
        RegisterGameScenes(w.world());
        ASSERT_TRUE(w->LoadSceneNow("RenderTest"));
        w.Frame();
    }
    Testing::TestWorld w;
};

TEST_F(RenderTestSceneTest, HasEverythingTheFrontEndDraws) {
    EXPECT_GT(w->FindObjectsOfType<MeshRenderer>().size(), 20u);
    EXPECT_GE(w->FindObjectsOfType<ParticleSystem>().size(), 4u);
    EXPECT_TRUE(w->FindWithTag("Player"));
    EXPECT_TRUE(w->FindWithTag("Ground"));
    EXPECT_TRUE(OnScreenControls::ActiveIn(w.world()));
    EXPECT_FALSE(w->FindObjectsOfType<Text>().empty());
    // The HUD draws the crosshair in the middle of the screen every frame.
    const auto& commands = GuiModule::Of(w.world()).commands();
    ASSERT_FALSE(commands.empty());
    // (640, 360) is the middle of a 1280 by 720 screen. Only the front command is checked, so the
    // crosshair has to stay the first thing drawn.
    EXPECT_EQ(commands.front().Bounds().center(), Vector2(640, 360));
}

TEST_F(RenderTestSceneTest, CSwitchesBetweenChaseAndCockpit) {
    auto* views = w->FindObjectOfType<RenderTestViews>();
    ASSERT_TRUE(views);
    EXPECT_EQ(Camera::main(), views->chase.get());
    w.input().TapKey(KeyCode::C);
    w.Frame();
    EXPECT_TRUE(views->cockpitView());
    EXPECT_FALSE(views->chase->enabled());
    EXPECT_TRUE(views->cockpit->enabled());
    w.input().TapKey(KeyCode::C);
    w.Frames(2);
    EXPECT_FALSE(views->cockpitView());
}

TEST_F(RenderTestSceneTest, Fire1ShootsWithSound) {
    w.input().PressControl("Fire1");
    w.Frame();
    // The button is down for a single frame, which is why exactly one shot and one gun sound are
    // expected below.
    w.input().ReleaseControl("Fire1");
    w.Frame();
    EXPECT_EQ(w->FindObjectOfType<RenderTestHud>()->shotsFired(), 1);
    EXPECT_EQ(w.audio().Count(NullAudio::Record::Kind::Start, "gun"), 1);
    EXPECT_GE(w.audio().Count(NullAudio::Record::Kind::Start, "music"), 1);
}

} // namespace
} // namespace Engine
