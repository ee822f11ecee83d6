// The mission scene built from the shipped missions: each level's jet, environment, start and
// counters; every button reaching a handler of the game flow; a broken mission file playing
// nothing; and a simple pilot that chases the nearest enemy winning a dogfight, a strike, a defence
// and a race on its own flying.

#include "combat/DamagePackage.h"
#include "combat/WeaponController.h"
#include "effects/FlightFeedback.h"
#include "level/Statistics.h"
#include "combat/WeaponLauncher.h"
#include "core/Preferences.h"
#include "flight/FlightSystem.h"
#include "flight/FlightView.h"
#include "flight/PlayerController.h"
#include "hud/MissionWayPoint.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/SupplyNotice.h"
#include "level/Timers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MissionEnvironment.h"
#include "services/property/SettingRange.h"
#include "hud/Indicator.h"
#include "hud/RadarSystem.h"
#include "combat/WeaponLauncher.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::Vector3;

const std::vector<Mission>& Missions() {
    std::string error;
    const auto* missions = MissionData::Shipped(error);
    EXPECT_TRUE(missions) << error;
    return *missions;
}

struct GamePlay : ::testing::Test {
    Engine::Testing::TestWorld w;
    LevelManager* levels = nullptr;
    GameManager* flow = nullptr;

    void Play(int level) {
        if (Preferences* profile = Preferences::Instance())
            profile->SetLevel(level);   // the profile of an earlier load
        else
            w->preferences().SetInt("Level", level);
        w->RegisterScene("GamePlay", [](Engine::World& world) { GamePlayScene::Build(world); });
        w->LoadSceneNow("GamePlay");
        w.Frame();
        levels = w->FindObjectOfType<LevelManager>();
        flow = GameManager::Instance();
        ASSERT_NE(levels, nullptr);
        ASSERT_NE(flow, nullptr);
    }
    GameObject* Jet() { return levels->Player.get(); }
    Engine::Button* ButtonNamed(const std::string& name) {
        for (auto* b : Buttons())
            if (b->name() == name) return b;
        return nullptr;
    }
    // FLY!: the briefing holds the mission until it is closed.
    void CloseBriefing() {
        Engine::Button* fly = ButtonNamed("btnCloseBriefing");
        ASSERT_NE(fly, nullptr);
        fly->Press();
        w.Frame();
    }
    std::vector<Engine::Button*> Buttons() {
        std::vector<Engine::Button*> all;
        for (const char* canvas : {"MissionCanvas"})
            if (GameObject* g = w->Find(canvas))
                for (auto* b : g->GetComponentsInChildren<Engine::Button>(true)) all.push_back(b);
        return all;
    }
};

// One range for one setting: the mission's settings slider offers what the menu's and the Sandbox's
// do, so that opening one never rewrites what another stored.
TEST_F(GamePlay, TheSensitivitySlidersOfferTheOneRangeOfTheSetting) {
    Play(1);
    std::vector<Engine::Slider*> sliders;
    if (GameObject* canvas = w->Find("MissionCanvas"))
        for (Engine::Slider* s : canvas->GetComponentsInChildren<Engine::Slider>(true))
            if (s->name() == "SensitivitySlider") sliders.push_back(s);
    ASSERT_FALSE(sliders.empty());
    for (Engine::Slider* s : sliders) {
        EXPECT_EQ(s->minValue(), Services::Property::Settings::kSensitivity.min);
        EXPECT_EQ(s->maxValue(), Services::Property::Settings::kSensitivity.max);
    }
}

TEST_F(GamePlay, EachLevelFliesItsJetFromItsStartWithItsCounters) {
    for (int level : {1, 9, 18}) {
        SCOPED_TRACE(level);
        Play(level);
        const Mission& m = Missions()[static_cast<size_t>(level - 1)];
        const bool missile = MissionData::IsMissileLevel(level);
        ASSERT_NE(Jet(), nullptr);
        EXPECT_EQ(Jet()->name(), missile ? "PlayerMissileJet" : "PlayerGunJet");
        EXPECT_TRUE(Jet()->activeInHierarchy());
        EXPECT_LT(Vector3::Distance(Jet()->transform().position(), m.start), 5.0f) << "at the start, one frame on";
        const int variant = MissionData::EnvironmentOf(level);
        for (int v = 1; v <= 3; ++v) {
            GameObject* env = w->Find(fmt::format("Environment{}", v));
            EXPECT_EQ(env != nullptr, v == variant) << "only Environment" << variant << " is on";
        }
        // The others are there by name only: their ground and meshes are not kept in memory.
        const Engine::Ref<GameObject> environments[] = {levels->Environment1, levels->Environment2, levels->Environment3};
        for (int v = 1; v <= 3; ++v) {
            GameObject* env = environments[v - 1].get();
            ASSERT_NE(env, nullptr) << v;
            EXPECT_EQ(env->name(), fmt::format("Environment{}", v));
            EXPECT_EQ(env->transform().childCount() > 0, v == variant) << "Environment" << v;
        }
        EXPECT_EQ(w->FindObjectOfType<FlightView>()->Target.get(), Jet());
        EXPECT_EQ(EnemyLeft::instance->enterTotalEnimes, m.enemies);
        EXPECT_EQ(Timers::instance->timess, m.countdown);
        auto* waypoint = w->FindObjectOfType<MissionWayPoint>();
        ASSERT_NE(waypoint, nullptr);
        EXPECT_EQ(waypoint->Player.get(), Jet());
        EXPECT_EQ(static_cast<int>(w->FindGameObjectsWithTag("Targets").size()), m.enemyTargets());
        EXPECT_EQ(static_cast<int>(w->FindGameObjectsWithTag("Base").size()), m.playerTargets());
        // All 24 levels are in the scene, each with its start point from the data.
        ASSERT_EQ(levels->Levels.size(), 24u);
        ASSERT_EQ(levels->playerSpawns.size(), 24u);
        for (size_t i = 0; i < 24; ++i)
            EXPECT_EQ(levels->playerSpawns[i]->transform().position(), Missions()[i].start) << "level " << i + 1;
        w->LoadScene("Nowhere");   // the next Play loads afresh
    }
}

TEST_F(GamePlay, EveryButtonReachesAHandlerAndPauseAndResumeWorkByButtonAndBackKey) {
    Play(2);
    CloseBriefing();
    const auto buttons = Buttons();
    ASSERT_GT(buttons.size(), 25u);
    Engine::Button* pause = nullptr;
    Engine::Button* resume = nullptr;
    for (auto* b : buttons) {
        if (b->name() == "btn_pause") pause = b;
        if (b->name() == "btn_resume") resume = b;
    }
    ASSERT_TRUE(pause && resume);
    pause->Press();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(w->Find("pnPause"));
    EXPECT_FALSE(w->Find("pnGamePlay"));
    resume->Press();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(w->Find("pnGamePlay"));
    // The back key pauses and resumes the same way.
    w.input().TapKey(Engine::KeyCode::Escape);
    w.Frame();
    EXPECT_TRUE(w->Find("pnPause"));
    w.Frame();   // the key comes up
    w.input().TapKey(Engine::KeyCode::Escape);
    w.Frame();
    EXPECT_FALSE(w->Find("pnPause"));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

    // Every button's handler exists on its target (a missing one logs a warning when clicked).
    w.log().Clear();
    for (auto* b : buttons)
        if (b->name() != "ExitYes" && b->name() != "btn_Next" && b->name() != "btn_Replay" && b->name() != "btn_MainMenu")
            b->onClick.Invoke();
    EXPECT_FALSE(w.log().Contains("is not a receiver")) << ::testing::PrintToString(w.log().Lines());
    EXPECT_FALSE(w->application().quitRequested());
}

// The sights, markers, radar and crosshair the jet draws over the view would show through the
// panels and over the briefing's text.
TEST_F(GamePlay, TheFlightHudHidesUnderTheBriefingAndThePauseAndResultPanels) {
    for (int level : {2, 9}) {
        Play(level);
        auto* indicator = Jet()->GetComponent<Indicator>();
        auto* radar = Jet()->GetComponent<RadarSystem>();
        auto launchers = Jet()->GetComponentsInChildren<WeaponLauncher>(true);
        ASSERT_TRUE(indicator && radar && !launchers.empty());
        const auto shown = [&] {
            bool all = indicator->Show && radar->Show, none = !indicator->Show && !radar->Show;
            for (auto* l : launchers) {
                all = all && l->ShowHUD && l->ShowCrosshair;
                none = none && !l->ShowHUD && !l->ShowCrosshair;
            }
            return all ? 1 : none ? 0 : -1;
        };
        ASSERT_TRUE(w->Find("MissionBriefing")) << "the briefing opens with the mission";
        EXPECT_EQ(shown(), 0);
        flow->btn_pause();
        flow->btn_resume();
        w.Frame();
        EXPECT_EQ(shown(), 0) << "a resume under the briefing leaves the sights off";
        Engine::Button* fly = nullptr;
        for (auto* b : Buttons())
            if (b->name() == "btnCloseBriefing") fly = b;
        ASSERT_NE(fly, nullptr);
        fly->Press();
        w.Frame();
        EXPECT_EQ(shown(), 1);
        flow->btn_pause();
        EXPECT_EQ(shown(), 0);
        flow->btn_resume();
        EXPECT_EQ(shown(), 1);
        if (level == 2) flow->GameOver();
        else flow->LevelComplete(false);
        w.Frames(2);
        EXPECT_EQ(shown(), 0) << level;
    }
}

// A player reads first and flies after FLY!: the game's time stands still under the briefing, the
// start banner waits for it, and the pause panel's BRIEFING brings it back and returns there.
TEST_F(GamePlay, TheBriefingHoldsTheMissionUntilFlyAndReopensFromThePausePanel) {
    Play(1);
    ASSERT_TRUE(w->Find("MissionBriefing"));
    const int countdown = Timers::instance->timess;
    const Vector3 start = Jet()->transform().position();
    w.Frames(300);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(Timers::instance->timess, countdown);
    EXPECT_LT(Vector3::Distance(Jet()->transform().position(), start), 5.0f);
    EXPECT_FALSE(w->Find("StartBanner")) << "MISSION START waits for the briefing to close";
    EXPECT_FALSE(w->Find("StartGo"));
    // A focus loss changes nothing: the briefing already holds the mission.
    w->NotifyApplicationPause(true);
    w.Frame();
    EXPECT_FALSE(w->Find("pnPause"));

    CloseBriefing();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(w->Find("StartBanner"));
    EXPECT_TRUE(w->Find("StartGo"));
    w.Step(1.1);
    EXPECT_EQ(Timers::instance->timess, countdown - 1);

    flow->btn_pause();
    Engine::Button* again = ButtonNamed("btnOpenBriefing");
    ASSERT_NE(again, nullptr);
    again->Press();
    w.Frame();
    EXPECT_TRUE(w->Find("MissionBriefing"));
    EXPECT_FALSE(w->Find("pnPause")) << "the briefing takes the pause panel's place";
    EXPECT_EQ(flow->briefingButtonLabel.get()->text, "BACK");
    CloseBriefing();
    EXPECT_TRUE(w->Find("pnPause")) << "and gives it back";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    ButtonNamed("btn_resume")->Press();
    w.Frame();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// The game asks the device for an awake screen while the mission is flown, and for a short
// vibration when the player's jet is hit and when an enemy goes down; the platform decides.
TEST_F(GamePlay, TheScreenStaysAwakeOnlyWhileTheMissionIsFlownAndHitsAndKillsAskForAVibration) {
    auto& app = w->application();
    Play(9);
    w.Frame();
    EXPECT_FALSE(app.screenAwakeRequested()) << "the briefing is not flying";
    CloseBriefing();   // the game's time runs again from the frame after
    w.Frame();
    EXPECT_TRUE(app.screenAwakeRequested());
    flow->btn_pause();
    w.Frame();
    EXPECT_FALSE(app.screenAwakeRequested()) << "paused";
    flow->btn_resume();
    w.Frame();
    EXPECT_TRUE(app.screenAwakeRequested());
    w->NotifyApplicationPause(true);
    w.Frame();
    EXPECT_FALSE(app.screenAwakeRequested()) << "the page or window went to the background";
    w->NotifyApplicationPause(false);
    w.Frame();
    EXPECT_FALSE(app.screenAwakeRequested()) << "back on the pause panel";
    flow->btn_resume();
    w.Frame();
    EXPECT_TRUE(app.screenAwakeRequested());

    app.TakeVibrations();
    Jet()->SendMessage(kApplyDamageMessage, DamagePackage{5, {}});
    w.Frame();
    EXPECT_EQ(app.TakeVibrations(), std::vector<float>{FlightFeedback::kHitPulse});
    Statistics::instance->killingEnemies();
    w.Frame();
    EXPECT_EQ(app.TakeVibrations(), std::vector<float>{FlightFeedback::kKillPulse});
    w.Frames(3);
    EXPECT_TRUE(app.TakeVibrations().empty()) << "once per hit and per kill";

    flow->LevelComplete(false);
    w.Frames(2);
    EXPECT_FALSE(app.screenAwakeRequested()) << "under the result panel";

    Play(9);
    CloseBriefing();   // the game's time runs again from the frame after
    w.Frame();
    ASSERT_TRUE(app.screenAwakeRequested());
    w->RegisterScene("Menu", [](Engine::World&) {});
    w->LoadScene("Menu");   // from the flight straight to another scene
    w.Frame();
    EXPECT_FALSE(app.screenAwakeRequested());
}

TEST_F(GamePlay, AMissileMissionBegunShortOfMissilesSaysWhereMoreComeFrom) {
    // Missiles against the mission's enemies to destroy: one short shows the notice, enough does
    // not, and the gun jet's missions never show it.
    const struct {
        int level, shortBy;
        bool shows;
    } cases[] = {{1, 1, true}, {3, 2, true}, {3, 0, false}, {9, 4, false}};
    for (const auto& c : cases) {
        const int enemies = Missions()[static_cast<size_t>(c.level - 1)].enemies;
        const int missiles = std::max(0, enemies - c.shortBy);
        SCOPED_TRACE(testing::Message() << "mission " << c.level << " with " << missiles << " missiles");
        w->preferences().SetInt("Missiles", missiles);
        if (Preferences* profile = Preferences::Instance()) profile->SetMissiles(missiles);
        Play(c.level);
        const SupplyNotice* supply = w->FindObjectOfType<SupplyNotice>();
        ASSERT_NE(supply, nullptr);
        GameObject* notice = supply->panel.get();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->activeInHierarchy(), c.shows);
        if (!c.shows) continue;
        const std::string text = supply->text.get()->text;
        const std::string head = std::to_string(missiles) + (missiles == 1 ? " MISSILE FOR " : " MISSILES FOR ") + std::to_string(enemies) + " ENEMIES";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_NE(text.find("shop"), std::string::npos) << text;
        EXPECT_NE(text.find("gun missions"), std::string::npos) << text;
        CloseBriefing();   // its time runs with the mission's
        w.Step(SupplyNotice::kShowSeconds + 0.5);
        EXPECT_FALSE(notice->activeInHierarchy()) << "gone after a while";
    }
}

TEST_F(GamePlay, ALostAndAWonMissionEachPlayTheirFanfare) {
    using Kind = Engine::NullAudio::Record::Kind;
    Play(1);
    flow->GameOver();
    w.Frames(2);
    EXPECT_EQ(w.audio().Count(Kind::Start, "lose"), 1);
    EXPECT_EQ(w.audio().Count(Kind::Start, "win"), 0);
    Play(1);
    flow->LevelComplete(false);
    w.Frames(2);
    EXPECT_EQ(w.audio().Count(Kind::Start, "win"), 1);
}

TEST_F(GamePlay, ABrokenMissionFileBuildsNothingAndQuitsWithStatusOne) {
    GamePlayScene::Build(w.world(), nullptr, "missions.json: mission 3: countdown: is missing");
    EXPECT_TRUE(w.log().Contains("GamePlay: cannot play: missions.json: mission 3: countdown: is missing"));
    EXPECT_EQ(w->application().exitStatus(), 1);
    EXPECT_EQ(w->FindObjectOfType<LevelManager>(), nullptr);
}

// A plain pilot: flies at the nearest enemy jet or enemy target and fires when it is ahead (missiles
// once the seeker has locked). It leads jets, runs in on ground targets from height and pulls up
// before the ground, and climbs back when a fight has taken it low.
struct Pilot {
    GameObject* jet;
    int variant;
    void Fly() {
        auto* flight = jet->GetComponent<FlightSystem>();
        const Vector3 at = jet->transform().position();
        // Defending, it goes for the jet nearest the player's own targets.
        const auto base = Engine::Object::FindGameObjectsWithTag("Base");
        const Vector3 from = base.empty() ? at : base.front()->transform().position();
        GameObject* best = nullptr;
        float closest = 1e9f;
        for (const char* tag : {"Enemy", "Targets"})
            for (GameObject* g : Engine::Object::FindGameObjectsWithTag(tag))
                if (const float d = Vector3::Distance(from, g->transform().position()); d < closest) {
                    closest = d;
                    best = g;
                }
        if (!best) return;
        const float nearest = Vector3::Distance(at, best->transform().position());
        const bool ground = best->CompareTag("Targets");
        auto* weapons = jet->GetComponent<WeaponController>();
        WeaponLauncher* launcher = weapons->GetCurrentWeapon();
        const bool seeker = launcher && launcher->Seeker;
        Vector3 aim = best->transform().position();
        if (auto* body = best->GetComponent<Engine::Rigidbody>()) aim = aim + body->velocity() * (nearest / 350.0f);
        const float clearance = at.y - MissionGroundHeight(variant, at.x, at.z);
        const Vector3 flat{aim.x - at.x, 0.0f, aim.z - at.z};
        // Missiles are fired from high; the gun strafes from a long, shallow run in.
        if (seeker && ground && flat.magnitude() > 900.0f) aim.y = std::max(aim.y + 450.0f, at.y);
        if (!seeker && ground && flat.magnitude() > 700.0f) aim.y += 0.15f * flat.magnitude();
        if (!ground && nearest < 250.0f) aim = at + jet->transform().forward() * 500.0f;     // extend, turn in again
        // The gun strafes low; a missile run breaks off early.
        const bool pullUp = clearance < (seeker ? 200.0f : 40.0f) || (ground && nearest < (seeker ? 180.0f : 50.0f));
        if (pullUp) aim = at + jet->transform().forward() * 300.0f + Vector3{0.0f, 400.0f, 0.0f};
        else if (!ground && at.y < 400.0f) aim.y = at.y + 300.0f;
        flight->AutoPilot = true;
        flight->FollowTarget = true;
        flight->PositionTarget = aim;

        const Vector3 to = (best->transform().position() - at).normalized();
        const bool ready = seeker ? static_cast<bool>(launcher->target)
                                                        : nearest < 500.0f && Vector3::Dot(to, jet->transform().forward()) > 0.95f;
        if (ready && !pullUp) weapons->LaunchWeapon();
    }
};

// Each mission in a world of its own, so one mission's outcome does not hang on how the one before
// it went.
struct GamePlayPilot : GamePlay, ::testing::WithParamInterface<int> {};

TEST_P(GamePlayPilot, APilotChasingTheNearestEnemyWinsWithANewPlayersStock) {
    const int level = GetParam();
    Play(level);
    // The mission with a new player's stock.
    Preferences::Instance()->SetBullets(1000);
    Preferences::Instance()->SetMissiles(20);
    w.Frame();
    const Mission& m = Missions()[static_cast<size_t>(level - 1)];
    CloseBriefing();
    Pilot pilot{Jet(), MissionData::EnvironmentOf(level)};
    Jet()->GetComponent<PlayerController>()->SetEnabled(false);
    const double deadline = w->time() + m.countdown;
    while (!flow->isCompleted && !flow->isOver && w->time() < deadline) {
        if (levels->Player) pilot.Fly();
        w.Frame();
    }
    EXPECT_TRUE(flow->isCompleted) << "at " << w->time() << " s, " << EnemyLeft::instance->myenemiesleft << " left";
    EXPECT_FALSE(flow->isOver);
    // Won by the player's flying: most kills are the player's.
    const int byPlayer = w.log().Count(" of side Player");
    const int jetKills = w.log().Count("Kill: Enemy");
    EXPECT_GE(byPlayer * 2, jetKills) << "kills by the player " << byPlayer << " of " << jetKills;
}

// A dogfight, a strike, a defence and a race.
INSTANTIATE_TEST_SUITE_P(Missions, GamePlayPilot, ::testing::Values(1, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });


} // namespace
