// The mission's waypoint through the built game, as a player flies: straight ahead, pushed against
// the screen's edges in the chase view and in the cockpit, it stays wholly on screen, and its
// distance read-out keeps off the health bar and the counters.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Testing::RunContrailWithInput;
using Engine::Testing::ScratchFolder;

TEST(GuidanceScript, TheWaypointStaysOnScreenAndFollowsTheViewInTheChaseViewAndTheCockpit) {
    ScratchFolder data;
    const std::string script = R"(frames 2
expect scene GamePlay
click btnCloseBriefing
wait 0.5
# Straight ahead, under the aim cross: the read-out keeps off the HUD.
expect inside WaypointMarker
expect apart WaypointDistance HealthBar
# Nose down in the chase view: the waypoint slides up against the top edge, all of it on screen.
stick 0 1 3
until inside WaypointMarker top 3
expect apart WaypointDistance TimerText
expect apart WaypointDistance EnemiesLeftText
stick 0 0 0.5
# In the cockpit it follows the view the other way, to the bottom edge (a frozen marker stays up).
click btn_camera
stick 0 -1 4
until inside WaypointMarker bottom 4
expect apart WaypointDistance btn_pause
stick 0 0 0.5
# Back in the chase view, round to the left: into the bottom-left corner, by the stick.
click btn_camera
stick -1 1 5
until inside WaypointMarker left 6
expect apart WaypointDistance Movement
expect apart WaypointDistance HealthBar
expect apart WaypointDistance HealthText
)";
    const auto game = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--scene", "GamePlay", "--script", "-", "--log", "-"},
                                           script);
    EXPECT_EQ(game.exitCode, 0) << game.err << game.out;
}

} // namespace
