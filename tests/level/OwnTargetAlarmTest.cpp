// The warning while an enemy jet goes for one of the player's own targets: named from the target,
// shown only while the attacker is close, flashing, and its marker with it.

#include "combat/AIController.h"
#include "level/OwnTargetAlarm.h"
#include "level/Target.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(OwnTargetAlarm, WarnsWhileAJetThatHuntsAnOwnTargetIsCloseAndFlashes) {
    Engine::Testing::TestWorld w;
    Engine::GameObject* hangar = w.Create("hangar");
    hangar->SetTag("Base");
    auto* target = hangar->AddComponent<Target>();
    target->IsPlayer = true;
    target->Name = "hangar";
    target->Several = true;
    Engine::GameObject* raider = w.Create("EnemyGunJet");
    raider->SetTag("Enemy");
    raider->transform().SetPosition({0, 300, 3000});
    auto* pilot = raider->AddComponent<AIController>();
    auto* alarm = w.Create("Hud")->AddComponent<OwnTargetAlarm>();
    alarm->line = w.Create("Line")->AddComponent<Engine::Text>();
    w.Frame();

    EXPECT_EQ(alarm->warning(), "") << "not hunted yet";
    pilot->Target = hangar;
    w.Frame();
    EXPECT_EQ(alarm->warning(), "") << "hunted, but still far off";
    raider->transform().SetPosition({0, 300, 1000});
    std::set<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        w.Frame();
        shown.insert(alarm->line.get()->text);
    }
    EXPECT_EQ(alarm->warning(), "Hangars under attack");
    EXPECT_EQ(shown, (std::set<std::string>{"", "Hangars under attack"})) << "it flashes";
    EXPECT_EQ(w.log().Count("Alarm: Hangars under attack"), 1) << "said once per attack";
    pilot->Target = nullptr;   // it breaks off
    w.Frame();
    EXPECT_EQ(alarm->warning(), "");
    EXPECT_EQ(alarm->line.get()->text, "");
}

} // namespace
