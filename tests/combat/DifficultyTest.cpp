/*
 * Checks the difficulty table from its JSON text to its effect on an enemy aircraft. Text is
 * parsed into three named levels of factors, and a faulty table has to come back empty with a
 * message naming the file and the fault. The player's choice is kept in the preferences as a
 * number and read back with Normal as the fallback. Applying a level multiplies values already set
 * on the enemy, so the tests tune the aircraft first and scale it afterwards.
 */
#include "combat/Difficulty.h"

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "combat/WeaponLauncher.h"
#include "platform/runtime/DataValue.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::Testing::TestWorld;

// Either stage can fail: text that is not valid data stops at the first return, and a readable but
// wrong table fails in Parse. Both report through error, and the file name passed here is the one
// that messages are expected to carry.
std::optional<Difficulty::Table> ParseText(const std::string& text, std::string& error) {
    const auto root = Engine::ParseDataText(text, error);
    if (!root) return std::nullopt;
    return Difficulty::Parse(*root, "difficulty.json", error);
}

// hitPoints is pasted in as raw JSON, so a caller can supply a number out of range or a quoted
// string. The doubled braces are how fmt writes a literal brace.
std::string Level(const char* name, const char* hitPoints = "1") {
    return fmt::format(R"({{"name": "{}", "enemyHitPoints": {}, "aimSpread": 1, "reaction": 1, "fireChance": 1,
                          "missileInterval": 1, "countdown": 1}})",
                       name, hitPoints);
}

TEST(Difficulty, TheShippedTableHasNormalAsTunedAndTheOthersEitherSide) {
    std::string error;
    // The path is built from the source directory, so the result does not depend on where the test
    // is run from.
    const auto table = Difficulty::Load(CONTRAIL_SOURCE_DIR "/assets/difficulty.json", error);
    ASSERT_TRUE(table) << error;
    const DifficultyLevel& normal = (*table)[Difficulty::kNormal];
    for (float factor : {normal.enemyHitPoints, normal.aimSpread, normal.reaction, normal.fireChance, normal.missileInterval,
                         normal.countdown})
        EXPECT_FLOAT_EQ(factor, 1.0f);
    const DifficultyLevel& easy = (*table)[Difficulty::kEasy];
    const DifficultyLevel& hard = (*table)[Difficulty::kHard];
    EXPECT_LT(easy.enemyHitPoints, 1.0f);
    EXPECT_GT(hard.enemyHitPoints, 1.0f);
    // The comparisons point different ways because a larger spread, reaction time or missile
    // interval makes an enemy weaker, while more hit points or a higher firing chance make it
    // stronger.
    EXPECT_GT(easy.aimSpread, hard.aimSpread);
    EXPECT_GT(easy.reaction, hard.reaction);
    EXPECT_LT(easy.fireChance, hard.fireChance);
    EXPECT_GT(easy.missileInterval, hard.missileInterval);
    EXPECT_GT(easy.countdown, 1.0f) << "more time to find and finish them";
}

TEST(Difficulty, ADamagedTableIsRefusedNamingWhatIsWrong) {
    struct Case {
        std::string text;
        const char* says;
    };
    // The cases cover a missing set of levels, levels in the wrong order, a value below the
    // allowed range and a value of the wrong type. Positions in the messages count from one, so
    // HARD in second place is reported as level 2.
    const Case cases[] = {
        {R"({"levels": []})", "'levels' must list the three levels"},
        {"{\"levels\": [" + Level("EASY") + "," + Level("HARD") + "," + Level("NORMAL") + "]}", "level 2 must be named \"NORMAL\""},
        {"{\"levels\": [" + Level("EASY", "0") + "," + Level("NORMAL") + "," + Level("HARD") + "]}",
         "EASY: 'enemyHitPoints' must be a number from 0.1 to 10"},
        {"{\"levels\": [" + Level("EASY", "\"many\"") + "," + Level("NORMAL") + "," + Level("HARD") + "]}",
         "EASY: 'enemyHitPoints' must be a number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseText(c.text, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find("difficulty.json"), std::string::npos) << error;
    }
}

TEST(Difficulty, TheStoredChoiceReadsBackAndAnythingElseIsNormal) {
    TestWorld w;
    // Nothing has been stored yet, so this reads the default.
    EXPECT_EQ(Difficulty::Stored(), Difficulty::kNormal);
    Difficulty::Store(Difficulty::kHard);
    EXPECT_EQ(Difficulty::Stored(), Difficulty::kHard);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Difficulty"), 2);
    // Writing the preference directly gets past Store() and puts in a number that matches no
    // level. Reading it has to fall back to Normal and leave a note in the log.
    Engine::PlayerPrefs::SetInt("Difficulty", 7);
    EXPECT_EQ(Difficulty::Stored(), Difficulty::kNormal);
    EXPECT_TRUE(w.log().Contains("Difficulty: the stored 7 is no level"));
    // The differing capitals show that names are matched without regard to case.
    EXPECT_EQ(Difficulty::FromName("Easy"), Difficulty::kEasy);
    EXPECT_EQ(Difficulty::FromName("HARD"), Difficulty::kHard);
    EXPECT_FALSE(Difficulty::FromName("brutal"));
}

TEST(Difficulty, AnEnemySentIntoTheFightIsScaledAndNormalLeavesItAsTuned) {
    TestWorld w;
    struct Jet {
        DamageManager* damage;
        AIController* pilot;
        WeaponLauncher* gun;
        WeaponLauncher* rack;
    };
    auto make = [&] {
        Engine::GameObject* g = w.Create("enemy");
        Jet jet{g->AddComponent<DamageManager>(), g->AddComponent<AIController>(), nullptr, nullptr};
        jet.damage->HP = 40;
        jet.gun = w.Create("gun", &g->transform())->AddComponent<WeaponLauncher>();
        jet.rack = w.Create("rack", &g->transform())->AddComponent<WeaponLauncher>();
        // Only the launcher marked as a seeker has its FireRate scaled by the missile interval,
        // which is why the gun's rate is checked to stay at 0.1.
        jet.rack->Seeker = true;
        jet.rack->FireRate = 3.0f;
        jet.gun->Spread = 1.0f;
        jet.pilot->TimeToLock = 2.0f;
        return std::pair{g, jet};
    };
    // The factors follow the member order: hit points, spread, reaction, firing chance and missile
    // interval. The countdown is left at its default, as it plays no part in these checks.
    DifficultyLevel hard{"HARD", 1.5f, 0.5f, 0.25f, 1.2f, 0.5f};
    auto [hardObject, hardJet] = make();
    Difficulty::ApplyToEnemy(*hardObject, hard);
    // 40 points times 1.5 give 60. In the same way the lock time goes from 2 to 0.5 and the rack's
    // interval from 3 to 1.5.
    EXPECT_EQ(hardJet.damage->HP, 60);
    EXPECT_FLOAT_EQ(hardJet.gun->Spread, 0.5f);
    EXPECT_FLOAT_EQ(hardJet.pilot->TimeToLock, 0.5f);
    // The exact product is 97.2, and the fraction is dropped to give the whole number 96.
    EXPECT_EQ(hardJet.pilot->AttackRate, 96);   // (80 + 1) · 1.2 chances in 100, less one
    EXPECT_FLOAT_EQ(hardJet.rack->FireRate, 1.5f);
    EXPECT_FLOAT_EQ(hardJet.gun->FireRate, 0.1f);   // the gun's rate is its own

    auto [normalObject, normalJet] = make();
    // Only the name is given, so this also checks that the default factors change nothing.
    Difficulty::ApplyToEnemy(*normalObject, DifficultyLevel{"NORMAL"});
    EXPECT_EQ(normalJet.damage->HP, 40);
    EXPECT_FLOAT_EQ(normalJet.gun->Spread, 1.0f);
    EXPECT_FLOAT_EQ(normalJet.pilot->TimeToLock, 2.0f);
    EXPECT_EQ(normalJet.pilot->AttackRate, 80);
    EXPECT_FLOAT_EQ(normalJet.rack->FireRate, 3.0f);
}

} // namespace
