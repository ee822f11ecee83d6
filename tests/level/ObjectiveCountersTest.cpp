// The mission's counters: enemies left and the completion they start, the countdown and its
// time-out, targets, coins and the HUD hub's texts.

#include "level/Target.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "MissionRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

namespace {

using Engine::Testing::MissionRig;

// Plays missions on a MissionRig and checks what their counters show, store and set off. Build
// sets a mission up, its arguments here being the number of enemies, the countdown's seconds and a
// hook that adjusts the rig. A test then acts on a component directly, lets time pass with Frame
// or Step, and reads back texts, flags, balances and the log. Waits are checked from both sides,
// just before and just after the moment, so a change in the order of work within a frame can show
// up here.
int Count(MissionRig& m, const char* text) { return m.log().Count(text); }

TEST(EnemyLeft, NoEnemiesToDestroyCompletesThreeSecondsAfterTheStart) {
    MissionRig m;
    m.Build(0);
    // 2.9 s and then 3.1 s in all bracket the three-second wait, so the rounding of a frame's
    // length cannot tip either check.
    m.Step(2.9);
    EXPECT_FALSE(m.flow->isCompleted);
    m.Step(0.2);
    EXPECT_TRUE(m.flow->isCompleted);
}

TEST(EnemyLeft, TwoKillsInOneFrameAtOneLeftCompleteOnceOneFrameLaterAndShowZero) {
    MissionRig m;
    m.Build(2);
    m.enemies->EnemyDestroyed();
    m.Frame();
    EXPECT_EQ(m.left->text, "1/2");
    // With 1 left, two kills would take the count to -1. That frame finds no zero and then stores
    // 0, so the completion starts on the next frame, which finds the stored 0.
    m.enemies->EnemyDestroyed();
    m.enemies->EnemyDestroyed();
    m.Frame();
    EXPECT_EQ(m.left->text, "0/2") << "clamped, never negative";
    EXPECT_FALSE(m.enemies->completionStarted()) << "the test for zero came before the clamp";
    m.Frame();
    EXPECT_TRUE(m.enemies->completionStarted());
    // 3.1 s let the completion finish before the late kill. The 4.0 s after it would be enough for
    // a second three-second sequence to end and log again.
    m.Step(3.1);
    m.enemies->EnemyDestroyed();   // a late kill changes nothing
    m.Step(4.0);
    EXPECT_EQ(Count(m, "AnalyticsManager LogEvent GameManager_LevelComplete_1"), 1) << "completed exactly once";
}

TEST(EnemyLeft, PausingDuringTheLastThreeSecondsDelaysTheCompletion) {
    MissionRig m;
    m.Build(1);
    m.enemies->EnemyDestroyed();
    m.Step(1.0);
    m.flow->btn_pause();
    m.Step(5.0);
    EXPECT_FALSE(m.flow->isCompleted);
    m.flow->btn_resume();
    // Only played time counts: 1.0 s before the pause and 1.9 s after it make 2.9 s, still short
    // of three. The next 0.3 s bring it to 3.2 s.
    m.Step(1.9);
    EXPECT_FALSE(m.flow->isCompleted);
    m.Step(0.3);
    EXPECT_TRUE(m.flow->isCompleted);
}

TEST(Timers, CountsDownToZeroAndLosesTheMissionOneSecondLater) {
    MissionRig m;
    // The hook gives the countdown the missile jet as plane1, the object that the time-out is
    // expected to switch off.
    m.Build(3, 3, [](MissionRig& r) { r.countdown->plane1 = r.missileJet; });
    std::vector<std::string> shown;
    // 270 frames, 4.5 s at 60 a second, are only a cap. The loop leaves as soon as the mission is
    // over, at about 4 s.
    for (int i = 0; i < 4.5 * 60; ++i) {
        m.Frame();
        // Only changes are kept, so sixty frames of "3" leave one entry, and a "-1" after the "0"
        // would show as a fifth.
        if (shown.empty() || shown.back() != m.timer->text) shown.push_back(m.timer->text);
        if (m.flow->isOver) break;
    }
    // The count never reads below 0, not even on the frame of the time-out.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(m.flow->lossReason, LossReason::TimeUp);
    EXPECT_TRUE(m.flow->isOver);
    EXPECT_NEAR(m.rig.w->time(), 4.0, 0.05) << "N + 1 seconds";
    EXPECT_FALSE(m.missileJet->activeSelf()) << "switched off at time-out";
    EXPECT_TRUE(m.pnGameOver->activeSelf());
    m.Frame();
    EXPECT_EQ(m.timer->text, "0");
    EXPECT_EQ(m.timer->color, m.hud->WarningColor) << "the last seconds show in red";
}

TEST(Timers, PausingOrAnOutcomeStopsTheCountdown) {
    MissionRig m;
    // No enemies means completion after 3 s, before a countdown from 5 can run out. The 10 s of
    // pause would be long enough for either outcome.
    m.Build(0, 5);
    m.flow->btn_pause();
    m.Step(10.0);
    EXPECT_EQ(m.countdown->timess, 5);
    m.flow->btn_resume();
    m.Step(4.0);   // completed after 3 s
    ASSERT_TRUE(m.flow->isCompleted);
    // Read after the completion, so the checks hold whichever second the countdown stopped on.
    const int left = m.countdown->timess;
    const std::string shown = m.timer->text;
    // 4 s and 8 s of play pass the 6 s at which a countdown from 5 would have lost the mission.
    m.Step(8.0);   // long past the countdown's end
    EXPECT_EQ(m.countdown->timess, left) << "the time-out sequence is stopped";
    EXPECT_EQ(m.timer->text, shown);
    EXPECT_FALSE(m.flow->isOver);
    EXPECT_FALSE(m.log().Contains("GameManager_GameOver_1"));
    EXPECT_TRUE(m.pnLevelComplete->activeSelf());
}

TEST(Timers, TheCountTurnsToItsWarningColourAtExactlyTheWarningSecond) {
    MissionRig m;
    m.Build(3, 12);
    // The numbers checked below lie on both sides of 10. With another warning second they would no
    // longer test the change, so the test stops here.
    ASSERT_EQ(m.hud->WarningSeconds, 10);
    std::map<std::string, Engine::Color> colours;
    // Five seconds take the count from 12 to below 9, past the last number looked up.
    for (int i = 0; i < 5 * 60; ++i) {
        m.Frame();
        // emplace keeps the first colour seen with each number, so a colour that changed a frame
        // after its number would fail.
        colours.emplace(m.timer->text, m.timer->color);
    }
    EXPECT_EQ(colours.at("12"), m.hud->TimerColor);
    EXPECT_EQ(colours.at("11"), m.hud->TimerColor);
    EXPECT_EQ(colours.at("10"), m.hud->WarningColor);
    EXPECT_EQ(colours.at("9"), m.hud->WarningColor);
}

// Place leaves the target's position as created and Shoot aims at the origin, so the tests rely on
// the two meeting there. Each test calls Build before it places anything.
struct Targets : ::testing::Test {
    MissionRig m;
    Target* Place(bool isPlayer) {
        Engine::GameObject* g = m.rig.w->CreateGameObject("Radar");
        g->SetTag("Targets");
        g->AddComponent<Engine::BoxCollider>()->SetSize({10, 10, 10});
        auto* target = g->AddComponent<Target>();
        target->IsPlayer = isPlayer;
        return target;
    }
    void Shoot(const Engine::Vector3& from) {
        Engine::GameObject* bullet = m.rig.w->CreateGameObject("Bullet");
        bullet->SetTag("Bullet");
        bullet->transform().SetPosition(from);
        bullet->AddComponent<Engine::SphereCollider>()->SetRadius(0.2f);
        auto* body = bullet->AddComponent<Engine::Rigidbody>();
        body->SetUseGravity(false);
        // The direction from the start to the origin, at 200 units a second: from {0, 0, -30} the
        // velocity is {0, 0, 200} and the flight takes about 0.15 s, well within the tests' 0.5 s.
        // Gravity is off to keep the path straight. A start at the origin itself would have no
        // direction.
        body->SetVelocity((Engine::Vector3::zero - from).normalized() * 200.0f);
    }
};

TEST_F(Targets, OneBulletDestroysAnEnemyTargetOnceForOneEnemyAndItsCoins) {
    m.Build(2);
    // Held by a Ref because the object is removed during the test: the Ref can still be asked
    // afterwards, where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> target(&Place(false)->gameObject());
    const int coins = m.profile->Score();
    Shoot({0, 0, -30});
    // Starting 1 unit higher lengthens the path only from 30 to about 30.02 units, so both bullets
    // arrive in the same frame.
    Shoot({0, 1, -30});   // two hits in one frame
    m.Step(0.5);
    EXPECT_FALSE(target) << "removed";
    EXPECT_EQ(m.enemies->myenemiesleft, 1);
    EXPECT_EQ(m.hud->KillEnemyCount, 1);
    const int paid = m.profile->Score() - coins;
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 199);
    EXPECT_EQ(Count(m, "Agya"), 2);
}

TEST_F(Targets, ThePlayersOwnTargetPaysItsCoinsAndLosesTheMission) {
    m.Build(2);
    Place(true);
    const int coins = m.profile->Score();
    Shoot({0, 0, -30});
    m.Step(0.5);
    EXPECT_TRUE(m.flow->isOver);
    EXPECT_GE(m.profile->Score() - coins, 100) << "paid before the loss";
    EXPECT_EQ(m.enemies->myenemiesleft, 2) << "not an enemy";
}

TEST(ScoreScript, EveryPaymentLiesInRangeBothEndsOccurAndItIsStored) {
    MissionRig m;
    m.Build();
    // The payments below run without any visuals; two are added only at the end.
    ASSERT_TRUE(m.coins->scoreobjects.empty());
    std::set<int> paidAmounts;
    // 100 amounts: the chance that one end is never drawn in 3000 kills is below 1e-12.
    for (int i = 0; i < 3000; ++i) {
        const int before = m.profile->Score();
        m.coins->NewRandomObject();
        const int paid = m.profile->Score() - before;
        ASSERT_GE(paid, 100);
        ASSERT_LE(paid, 199);
        ASSERT_EQ(m.rig.w->preferences().GetInt("Score"), m.profile->Score()) << "stored";
        // The set keeps the distinct amounts. With equal odds, one given amount is missed in all
        // 3000 draws with a chance of 0.99 to the power 3000, about 8e-14.
        paidAmounts.insert(paid);
    }
    EXPECT_TRUE(paidAmounts.count(100)) << "the bottom of the range";
    EXPECT_TRUE(paidAmounts.count(199)) << "the top of the range";
    // With visuals, the drawn one is shown and the last one hidden.
    Engine::GameObject* a = m.Object("CoinA", false);
    // Both start hidden, so a draw that showed neither would leave them equal and fail, as would
    // one that showed both.
    Engine::GameObject* b = m.Object("CoinB", false);
    m.coins->scoreobjects = {Engine::Ref<Engine::GameObject>(a), Engine::Ref<Engine::GameObject>(b)};
    m.coins->NewRandomObject();
    EXPECT_NE(a->activeSelf(), b->activeSelf());
}

TEST(ScoreScript, AKillOnAFullPurseStopsAtTheLimitInsteadOfWrapping) {
    MissionRig m;
    m.Build();
    // This is 47 below the largest 32-bit value, so even the smallest payment of 100 would
    // overflow.
    m.profile->SetScore(2147483600);
    m.coins->NewRandomObject();
    EXPECT_EQ(m.profile->Score(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.coins->score, std::numeric_limits<int32_t>::max()) << "the HUD counter";
    // Tally and balance are limited separately, so both start 10 below the limit, where the
    // smallest gift of 500 would overflow either.
    m.hud->Dimaoondscore = std::numeric_limits<int32_t>::max() - 10;
    m.profile->SetDiamonds(std::numeric_limits<int32_t>::max() - 10);
    m.hud->Diamondsadd();
    EXPECT_EQ(m.hud->Dimaoondscore, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.profile->Diamonds(), std::numeric_limits<int32_t>::max());
}

TEST(Statistics, HealthShowsAsAPercentAndDiamondsAddToTheBalance) {
    MissionRig m;
    m.Build();
    m.hud->Healthh(87.5f);
    EXPECT_EQ(m.health->text, "87.5%");
    m.hud->Healthh(100.0f);
    EXPECT_EQ(m.health->text, "100%");
    m.profile->SetDiamonds(40);
    m.hud->Diamondsadd();
    // The gift is random, so the balance is checked against the tally the hub kept: 40 plus that
    // same number.
    const int tally = m.hud->Dimaoondscore;
    EXPECT_GE(tally, 500);
    EXPECT_LE(tally, 1499);
    EXPECT_EQ(m.profile->Diamonds(), 40 + tally) << "added, not replaced";
}

TEST(Statistics, AmmunitionPaidByARewardedAdvertShowsAtOnce) {
    MissionRig m;
    m.Build(3, 120, [](MissionRig& r) { r.hud->BulletText = r.TextOn("Bullets", r.pnGamePlay); });
    m.profile->SetBullets(7);
    m.ads->OnAddBullets.Raise();
    EXPECT_EQ(m.hud->BulletText.get()->text, "7");
    m.hud->gameObject().SetActive(false);
    // The balance changes to 9 while the text stays at 7, which shows that the hub no longer hears
    // the event.
    m.profile->SetBullets(9);
    m.ads->OnAddBullets.Raise();
    EXPECT_EQ(m.hud->BulletText.get()->text, "7") << "unsubscribed while disabled";
}

} // namespace
