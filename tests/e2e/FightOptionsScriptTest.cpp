// The fight's options end to end, through the built game's UI: the difficulty chosen in the
// settings or on the command line is kept and flown, and tilt steering calibrated to the way the
// device is held.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Testing::RunContrailWithInput;
using Engine::Testing::ScratchFolder;

TEST(FightOptionsScript, TheMenusSettingsKeepADifficultyAndATiltCalibration) {
    ScratchFolder data;
    const std::string script = R"S(until scene MainMenu 10
click Settings
expect active SettingPanel
click DifficultyHard
expect pref Difficulty 2
expect inactive TiltCalibration
click OnGyroOn
expect active TiltCalibration
tilt 0 -1 0
frames 2
click CalibrateTilt
expect log "Tilt: neutral set to (0.00, -1.00, 0.00)"
expect pref TiltNeutral.Y -1.0
click AutoCentreOn
expect pref TiltAutoCentre 1
click OffGyroOff
expect inactive TiltCalibration
)S";
    const auto run = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--script", "-"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// Mission 1's jets have 40 hit points as tuned; EASY and HARD scale them. The choice is kept.
TEST(FightOptionsScript, EachDifficultyIsStoredAndScalesTheMissionsEnemies) {
    struct Case {
        const char* option;
        const char* stored;
        const char* hitPoints;
    };
    for (const Case c : {Case{"easy", "0", "28 HP"}, Case{"normal", "1", "40 HP"}, Case{"hard", "2", "56 HP"}}) {
        ScratchFolder data;
        const std::string script = std::string("frames 2\nexpect pref Difficulty ") + c.stored +
                                   "\nclick btnCloseBriefing\nuntil log \"sends EnemyGunJet (1 of\" 5\nexpect log \", " + c.hitPoints + ")\"\n";
        const auto run = RunContrailWithInput(
            {"--headless", "--data-dir", data.path().string(), "--scene", "GamePlay", "--difficulty", c.option, "--script", "-"}, script);
        EXPECT_EQ(run.exitCode, 0) << c.option << ": " << run.err << run.out;
    }
    ScratchFolder data;
    const auto wrong = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--difficulty", "brutal"}, "");
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--difficulty: must be easy, normal or hard, not 'brutal'"), std::string::npos) << wrong.err;
}

// In a mission the settings panel offers the same choice.
TEST(FightOptionsScript, TheMissionsSettingsOfferTheDifficultyAndTheCalibration) {
    ScratchFolder data;
    const std::string script = R"(frames 2
click btnCloseBriefing
click btn_pause
click SettingOn
expect active SettingPanel
click DifficultyEasy
expect pref Difficulty 0
click GyroOn
expect active TiltCalibration
tilt 0.1 -0.6 -0.8
frames 2
click CalibrateTilt
expect log "Tilt: neutral set to"
expect text TiltStatus "Level flight is how you hold it now"
)";
    const auto run = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--scene", "GamePlay", "--script", "-"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

// The seeker locks the jet the player picks: T on the missile range, NEXT TARGET in a mission (shown
// with the missile jet only).
TEST(FightOptionsScript, APickedTargetIsLockedOnTheRangeAndInAMission) {
    ScratchFolder range;
    const auto onRange = RunContrailWithInput({"--headless", "--data-dir", range.path().string(), "--scene", "SandboxMissile", "--script", "-"},
                                              "frames 5\nkey T\nexpect log \"Target: EnemyMissileJet picked\"\nuntil log \"Target: EnemyMissileJet locked\" 15\n");
    EXPECT_EQ(onRange.exitCode, 0) << onRange.err << onRange.out;

    ScratchFolder mission;
    const std::string script = R"(frames 2
click btnCloseBriefing
until log "Wave 'Wave1' sends" 10
expect active btn_NextTarget
click btn_NextTarget
expect log "Target: EnemyGunJet picked"
)";
    const auto inMission = RunContrailWithInput({"--headless", "--data-dir", mission.path().string(), "--scene", "GamePlay", "--script", "-"}, script);
    EXPECT_EQ(inMission.exitCode, 0) << inMission.err << inMission.out;
}

// On the missile range an enemy's missile comes for the player's jet: the warning sounds, and of
// three flares released as it closes in (F, a second apart) one takes it in on this seeded run.
TEST(FightOptionsScript, AFlareDecoysAnEnemyMissileOnASeededRun) {
    ScratchFolder data;
    const std::string script = R"S(until log "Warning: missile chasing PlayerMissileJet" 60
wait 1
key F
wait 1.1
key F
wait 1.1
key F
frames 2
expect log "missile decoyed"
expect log "(3 left)"
)S";
    const auto run = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--scene", "SandboxMissile", "--script", "-", "--log", "-"},
                                          script);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("1 missile decoyed"), std::string::npos) << run.out;
}

// VIEW cycles the chase view, the cockpit and the look-back view, and round again.
TEST(FightOptionsScript, TheViewButtonCyclesChaseCockpitAndLookBack) {
    ScratchFolder data;
    const std::string script = R"(frames 2
click btnCloseBriefing
click btn_camera
expect log "View: CockpitCamera"
click btn_camera
expect log "View: RearViewCamera"
click btn_camera
expect log "View: FlightView"
)";
    const auto run = RunContrailWithInput({"--headless", "--data-dir", data.path().string(), "--scene", "GamePlay", "--script", "-"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
}

} // namespace
