// The bot's aiming and flying rules, on a jet placed by hand.

#include "app/bot/BotPilot.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Vector2;
using Engine::Vector3;

namespace {

BotOwnJet LevelJet(float clearance = 1000.0f) {
    BotOwnJet own;
    own.present = true;
    own.position = {0, clearance, 0};
    own.clearance = clearance;
    own.velocity = {0, 0, 120};
    own.forward = Vector3::forward;
    own.up = Vector3::up;
    own.right = Vector3::right;
    return own;
}

TEST(BotPilot, LeadMeetsTheTargetWhereTheBulletGets) {
    struct Case {
        Vector3 relative, velocity;
    };
    for (const Case& c : {Case{{0, 0, 300}, {0, 0, 0}}, Case{{0, 0, 300}, {100, 0, 0}}, Case{{200, 50, 400}, {-80, 10, 30}},
                          Case{{0, 0, -200}, {0, 0, 150}}}) {
        const Vector3 aim = BotPilot::Lead(c.relative, c.velocity, BotPilot::kBulletSpeed);
        const float t = aim.magnitude() / BotPilot::kBulletSpeed;
        const Vector3 target = c.relative + c.velocity * t;
        EXPECT_LT((target - aim).magnitude(), 0.5f) << "target at " << c.relative.x << "," << c.relative.z;
    }
    // A target that outruns the bullet is aimed at where it is.
    const Vector3 fleeing{0, 0, 100};
    EXPECT_EQ(BotPilot::Lead(fleeing, {0, 0, 400}, BotPilot::kBulletSpeed).z, fleeing.z);
}

TEST(BotPilot, LeadTakesTheEarliestMeetingStillAhead) {
    // A target closing faster than the round meets it twice on its way: first at 0.5 s (100 units
    // out), again at 1.5 s (300 units out, behind us). The round is fired at the first.
    const Vector3 closing{0, 0, 300}, closingVelocity{0, 0, -400};
    const Vector3 aim = BotPilot::Lead(closing, closingVelocity, 200.0f);
    EXPECT_NEAR(aim.z, 100.0f, 0.5f);
    EXPECT_NEAR(aim.x, 0.0f, 1e-3f);
    // Crossing as well: the earlier meeting (near half a second), not the later one.
    const Vector3 crossing{0, 0, 300}, crossingVelocity{30, 0, -400};
    const float speed = 200.0f;
    const Vector3 aimed = BotPilot::Lead(crossing, crossingVelocity, speed);
    const float t = aimed.magnitude() / speed;
    EXPECT_LT(t, 1.0f);
    EXPECT_LT((crossing + crossingVelocity * t - aimed).magnitude(), 0.5f);
}

TEST(BotPilot, FiresOnlyWhenARoundWouldPassNearTheTarget) {
    const Vector3 bullet = Vector3::forward * BotPilot::kBulletSpeed;
    struct Case {
        Vector3 relative, velocity;
        float near;   // the round's closest pass, about
    };
    for (const Case& c : {Case{{0, 0, 300}, {0, 0, 0}, 0}, Case{{20, 0, 300}, {0, 0, 0}, 20},
                          // Crossing from the left: it meets the round's path a second out.
                          Case{{-100, 0, 300}, {100, 0, 0}, 0},
                          // Behind the jet, or out of the round's reach in its lifetime.
                          Case{{0, 0, -50}, {0, 0, 0}, 50}, Case{{0, 0, 900}, {0, 0, 0}, 300}}) {
        EXPECT_NEAR(BotPilot::Miss(c.relative, c.velocity, bullet), c.near, 1.0f) << c.relative.x << "," << c.relative.z;
    }
}

TEST(BotPilot, SteersTheStickTowardTheTarget) {
    const BotOwnJet own = LevelJet();
    struct Case {
        Vector3 direction;
        int roll, pitch;   // signs: roll right +, nose down +
    };
    for (const Case& c : {Case{{0, 1, 1}, 0, -1}, Case{{0, -1, 1}, 0, 1}, Case{{1, 0.2f, 0.3f}, 1, 0}, Case{{-1, 0.2f, 0.3f}, -1, 0}}) {
        const Vector2 stick = BotPilot::SteerToward(own, c.direction);
        if (c.roll != 0) {
            EXPECT_EQ(stick.x > 0 ? 1 : -1, c.roll) << c.direction.x;
        }
        if (c.pitch != 0) {
            EXPECT_EQ(stick.y > 0 ? 1 : -1, c.pitch) << c.direction.y;
        }
        EXPECT_LE(std::abs(stick.x), 1.0f);
        EXPECT_LE(std::abs(stick.y), 1.0f);
    }
    // Dead ahead and not turning: the stick stays centred.
    const Vector2 centred = BotPilot::SteerToward(own, Vector3::forward);
    EXPECT_NEAR(centred.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centred.y, 0.0f, 1e-4f);
}

TEST(BotPilot, KeepsOffTheGround) {
    const Vector3 dive = Vector3{0, -1, 1}.normalized();
    // High up, the dive stands.
    EXPECT_LT((BotPilot::AvoidGround(LevelJet(2000), dive) - dive).magnitude(), 1e-4f);
    // Low, or with a hill ahead, it climbs instead.
    EXPECT_GT(BotPilot::AvoidGround(LevelJet(80), dive).y, 0.5f);
    BotOwnJet hill = LevelJet(500);
    hill.terrainAhead = 200;
    EXPECT_GT(BotPilot::AvoidGround(hill, Vector3::forward).y, 0.5f);
    // In between, no steeper than the clearance allows.
    const Vector3 limited = BotPilot::AvoidGround(LevelJet(300), dive);
    EXPECT_GT(limited.y, dive.y);
    EXPECT_LT(limited.y, 0.0f);
}

} // namespace
