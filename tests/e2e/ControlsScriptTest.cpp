// The Controls screen end to end, through the built game's UI: the player drags the fire button on
// the Controls screen, goes back and flies a mission, where the button stands where it was dropped;
// a new start of the game still has it there; and at a phone's and a wide phone's sizes nothing on
// the screen covers anything else.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::Testing::RunContrailWithInput;
using Engine::Testing::ScratchFolder;

// The centre of the screen element at `path` in a scene dump.
std::pair<float, float> CentreOf(const std::filesystem::path& dump, const std::string& path) {
    std::ifstream in(dump);
    const auto objects = nlohmann::json::parse(in);
    for (const auto& o : objects)
        if (o["path"] == path && o.contains("rect")) {
            const auto& r = o["rect"];
            return {r["x"].get<float>() + r["width"].get<float>() / 2, r["y"].get<float>() + r["height"].get<float>() / 2};
        }
    ADD_FAILURE() << path << " is not in " << dump;
    return {};
}

TEST(ControlsScript, AFireButtonDroppedOnTheControlsScreenIsThereInAMissionAndAfterARestart) {
    ScratchFolder data;
    const std::string firstDump = (data / "first.json").string();
    const std::string arrange = R"(until scene MainMenu 10
click Settings
click btn_Controls
until scene Controls 3
expect active ControlsPanel
drag 1180 100 900 400 0.5
expect pref Customized1 true
expect pref FireX 900.0
expect pref FireY 400.0
click ControlsBack
until scene MainMenu 3
click MissionGroup1
click Missions1Select
click TrainingLater
until scene LevelSelection 5
click Level1
click StartMission
until scene GamePlay 15
frames 2
dump )" + firstDump + "\n";
    const auto first = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--script", "-", "--log", "-"}, arrange);
    ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
    EXPECT_EQ(CentreOf(firstDump, "MissionCanvas/pnGamePlay/Fire"), (std::pair<float, float>{900, 400}));

    const std::string secondDump = (data / "second.json").string();
    const auto second = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--scene", "GamePlay", "--script", "-"},
                                             "frames 2\ndump " + secondDump + "\n");
    ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
    EXPECT_EQ(CentreOf(secondDump, "MissionCanvas/pnGamePlay/Fire"), (std::pair<float, float>{900, 400}));
    // The stick was never dragged: it keeps its place.
    EXPECT_EQ(CentreOf(secondDump, "MissionCanvas/pnGamePlay/Movement"), (std::pair<float, float>{116, 116}));
}

// A control dropped over the screen's own buttons lies under them: RESET LAYOUT still takes the tap
// (a tap that something else would take fails the script), and the control is back where it was.
TEST(ControlsScript, AControlDroppedOverTheScreensButtonsLeavesThemClickable) {
    ScratchFolder data;
    const std::string script = R"(until scene MainMenu 10
click Settings
click btn_Controls
until scene Controls 3
# The fire button onto RESET LAYOUT, then the stick onto BACK.
drag 1180 100 380 114 0.5
expect pref FireX 380.0
drag 116 116 820 114 0.5
expect pref MovementX 820.0
click ResetLayout
expect text ControlsMessage "The controls are back in their places."
# Each control is back at its place: it can be picked up there again.
drag 1180 100 900 400 0.5
expect pref FireX 900.0
click ControlsBack
until scene MainMenu 3
)";
    const auto game = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--script", "-", "--log", "-"}, script);
    EXPECT_EQ(game.exitCode, 0) << game.err << game.out;
}

// In a window (the offscreen driver), as a player sees it at each size: the screen's groups and the
// handles of the controls at their places all apart from one another.
TEST(ControlsScript, NothingOnTheScreenCoversAnythingElseAtEachSize) {
    const std::vector<std::string> elements = {"ControlsTitle", "btn_MusicVolumeDown", "btn_EffectsVolumeUp", "Bindings",
                                               "Switches", "ResetLayout", "ResetBindings", "ControlsBack", "ControlsMessage",
                                               "Movement", "Fire", "Zoom", "Reload"};
    std::string script = "until scene Controls 5\nframes 2\n";
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) script += "expect apart " + elements[i] + " " + elements[j] + "\n";
    for (const char* window : {"1280x720", "1920x1080", "2400x1080"}) {
        SCOPED_TRACE(window);
        ScratchFolder data;
        const auto run = Engine::Testing::RunProcess(
            Engine::Testing::GameBinary(),
            {"--data-dir", data.path().string(), "--scene", "Controls", "--window", window, "--script", "-"},
            {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"}, &script);
        if (run.exitCode == 1 && (run.err.find("no OpenGL") != std::string::npos || run.err.find("no video device") != std::string::npos ||
                                  run.err.find("cannot open a window") != std::string::npos))
            GTEST_SKIP() << "no window with OpenGL can be made on this machine: " << run.err;
        EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    }
}

} // namespace
