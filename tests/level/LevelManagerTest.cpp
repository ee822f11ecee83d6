// The level set-up: which jet, environment, ammunition display and advert button each level gets,
// the start point, the test-level override, and a stored level outside the game's range.

#include "level/LevelManager.h"
#include "support/TestWorld.h"
#include "MissionRig.h"

#include <gtest/gtest.h>

namespace {

using Engine::Testing::MissionRig;

TEST(LevelManager, EachLevelGetsTheJetEnvironmentAndAmmunitionOfItsKind) {
    // The rows sit where the kind of jet changes: 8 is a missile level and 9 a gun level, and in
    // the last group 18 and 24 use missiles while their neighbours 17, 19 and 23 use the gun.
    const struct {
        int level;
        bool missile;
    } cases[] = {{1, true}, {8, true}, {9, false}, {16, false}, {17, false}, {18, true}, {19, false}, {23, false}, {24, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        MissionRig m;
        m.profile->SetLevel(c.level);
        m.Build();
        EXPECT_EQ(m.levels->curLevel, c.level);
        EXPECT_EQ(m.missileJet->activeSelf(), c.missile);
        EXPECT_EQ(m.gunJet->activeSelf(), !c.missile);
        EXPECT_EQ(m.levels->Player.get(), c.missile ? m.missileJet : m.gunJet);
        // The rig creates this environment switched on, so it is off because the level set-up
        // turned it off.
        EXPECT_FALSE(m.env1->activeSelf()) << "never on";
        EXPECT_EQ(m.env2->activeSelf(), !c.missile);
        EXPECT_EQ(m.env3->activeSelf(), c.missile);
        EXPECT_EQ(m.reload->activeSelf(), !c.missile);
        EXPECT_EQ(m.missilesShown->activeSelf(), c.missile);
        EXPECT_EQ(m.adsMissiles->activeSelf(), c.missile);
        EXPECT_EQ(m.bulletsShown->activeSelf(), !c.missile);
        EXPECT_EQ(m.adsBullets->activeSelf(), !c.missile);
        // The jet stands on the level's start point, and only the level's content is on.
        Engine::GameObject* jet = c.missile ? m.missileJet : m.gunJet;
        // The lists count from 0 and levels from 1: level 9 takes spawns[8], which the rig puts at
        // x = 900.
        EXPECT_EQ(jet->transform().position(), m.spawns[c.level - 1]->transform().position());
        for (int i = 0; i < 24; ++i) EXPECT_EQ(m.levelObjects[i]->activeSelf(), i == c.level - 1) << "level object " << i + 1;
    }
}

TEST(LevelManager, TheTestLevelIsPlayedAndStoredAsTheProfilesLevel) {
    MissionRig m;
    m.profile->SetLevel(12);
    // The override is set in the callback because the level is chosen when the components wake;
    // after Build() it would come too late.
    m.Build(3, 120, [](MissionRig& r) {
        r.levels->testLevel = true;
        r.levels->testLevelNum = 5;
    });
    EXPECT_EQ(m.levels->curLevel, 5);
    // The override replaces the stored 12, so whatever reads the profile later agrees with the
    // level being played.
    EXPECT_EQ(m.profile->Level(), 5);
    EXPECT_TRUE(m.levelObjects[4]->activeSelf());
}

TEST(LevelManager, WithoutRespawnTheJetStaysWhereTheSceneHasIt) {
    MissionRig m;
    m.profile->SetLevel(3);
    m.Build(3, 120, [](MissionRig& r) {
        r.levels->respawnPlayer = false;
        // Level 3's start point is at (300, 400, 0), so a jet still at (1, 2, 3) was not moved.
        r.missileJet->transform().SetPosition({1, 2, 3});
    });
    EXPECT_EQ(m.missileJet->transform().position(), (Engine::Vector3{1, 2, 3}));
    EXPECT_TRUE(m.levelObjects[2]->activeSelf());
}

TEST(LevelManager, AStoredLevelOutsideTheGamePlaysLevelOneWithAWarning) {
    // 0 and 25 lie just past either end of the range, the other two far outside it.
    for (int stored : {0, -4, 25, 1000}) {
        SCOPED_TRACE(stored);
        MissionRig m;
        m.profile->SetLevel(stored);
        m.Build();
        EXPECT_EQ(m.levels->curLevel, 1);
        EXPECT_TRUE(m.missileJet->activeSelf());
        EXPECT_TRUE(m.levelObjects[0]->activeSelf());
        EXPECT_TRUE(m.log().Contains("outside 1..24; playing level 1")) << "said so";
        EXPECT_EQ(m.profile->Level(), 1) << "and the save mended";
    }
}

} // namespace
