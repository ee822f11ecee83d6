/*
 * Checks that a MissionUI picks the briefing for the profile's level, shows it in the panel at
 * start, and keeps the panel closed when there is none. Build stores the level first, then wires a
 * new panel, text and UI in one scope; the following Frame lets the UI start and choose.
 */
#include "hud/MissionUI.h"

#include "hud/GuidanceScene.h"

#include <string>

namespace {

using namespace HudTesting;
using Engine::GameObject;

struct MissionUITest : GuidanceScene {
    MissionUI* ui = nullptr;
    GameObject* panel = nullptr;

    // The briefing panel as the mission scene has it, for a profile at `level`, with `briefings`
    // texts "Briefing 1", "Briefing 2", ...
    void Build(int level, int briefings = 24) {
        Preferences::Instance()->SetLevel(level);
        Engine::World::BuildScope scope(w.world());
        panel = w.Create("PanelMission", &canvas->transform());
        auto* text = w.Create("TxtMission", &panel->transform())->AddComponent<Engine::Text>("placeholder");
        // Starts hidden, so a visible panel after the first frame is the UI's doing.
        panel->SetActive(false);
        ui = w.Create("MissionUI")->AddComponent<MissionUI>();
        ui->txtMission = text;
        ui->panelMission = panel;
        // Level 1 reads the first entry, so level n is missions[n - 1].
        for (int i = 1; i <= briefings; ++i) ui->missions.push_back("Briefing " + std::to_string(i));
    }
};

TEST_F(MissionUITest, TheLevelsBriefingShowsAtStartAndItsButtonsCloseAndReopenIt) {
    for (int level : {1, 9, 24}) {
        SCOPED_TRACE(level);
        Build(level);
        Frame();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(ui->txtMission->text, "Briefing " + std::to_string(level));
        EXPECT_TRUE(ui->InvokeReceiver("btnCloseBriefing"));
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(ui->InvokeReceiver("btnOpenBriefing"));
        EXPECT_TRUE(panel->activeSelf());
        // Build makes another UI in the same world on the next pass, so this one is switched off.
        ui->gameObject().SetActive(false);
    }
}

// A damaged save or a short list: no briefing, no panel, and no crash; the open button stays idle.
TEST_F(MissionUITest, ALevelWithoutABriefingShowsNone) {
    struct Case {
        int level, briefings;
    };
    // Two levels past the end of the list, two below the first level, and an empty list.
    for (const Case c : {Case{25, 24}, Case{3, 2}, Case{0, 24}, Case{-4, 24}, Case{1, 0}}) {
        SCOPED_TRACE(c.level * 100 + c.briefings);
        Build(c.level, c.briefings);
        // Opened beforehand, so the UI must actively close it.
        panel->SetActive(true);
        Frame();
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(ui->txtMission->text, "placeholder");
        ui->btnOpenBriefing();
        EXPECT_FALSE(panel->activeSelf());
        ui->gameObject().SetActive(false);
    }
    // The log spans the whole loop: one line for each of the five cases, and none added by the
    // open button.
    EXPECT_EQ(w.log().Count("no briefing for level"), 5);
}

} // namespace
