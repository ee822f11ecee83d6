#include "platform/runtime/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using MathTesting::Near;

namespace {

class ParticleFixture : public ::testing::Test {
protected:
    ParticleSystem* MakeSystem(bool playOnAwake = false) {
        // As a scene builds it: the fields are set before the component wakes.
        World::BuildScope scope(w.world());
        GameObject* g = w.Create("smoke");
        auto* ps = g->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emissionRate = 10.0f;
        ps->startLifetime = 5.0f;
        return ps;
    }
    Testing::TestWorld w;
};

} // namespace

TEST_F(ParticleFixture, PlayEmitsAtTheRateAndStopKeepsTheLiveOnes) {
    ParticleSystem* ps = MakeSystem();
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 0) << "not playing yet";
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    ps->Simulate(0.25f);   // 2.5 owed: 2 now, the half carried over
    EXPECT_EQ(ps->particleCount(), 2);
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 5) << "stopped: no new ones, the old ones live on";
    ps->Simulate(4.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, EmissionMultiplierScalesTheRate) {
    ParticleSystem* ps = MakeSystem();
    ps->Play();
    struct Case {
        float multiplier;
        int emitted;
    };
    for (const Case c : {Case{1.0f, 10}, Case{3.0f, 30}, Case{0.5f, 5}, Case{0.0f, 0}}) {
        ps->Clear();
        ps->emissionRateMultiplier = c.multiplier;
        ps->Simulate(1.0f);
        EXPECT_EQ(ps->particleCount(), c.emitted) << "multiplier " << c.multiplier;
    }
}

TEST_F(ParticleFixture, ClearAndStopAndClearEmptyTheSystem) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 7;
    ps->Play();
    ps->Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 7) << "capped";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.5f);
    ps->Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleFixture, ANonLoopingSystemEmitsForItsDurationThenFinishes) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 0.5f;
    ps->Play();
    ps->Simulate(3.0f);   // only the first second emits
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "until its last particle dies";
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleFixture, ParticlesLiveInWorldSpace) {
    ParticleSystem* ps = MakeSystem();
    ps->shapeAngle = 0.0f;
    ps->startSpeed = 4.0f;
    ps->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));   // facing +X
    ps->Emit(1);
    ps->transform().SetPosition({-50, 0, 0});   // the emitter flies on
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_TRUE(Near(ps->particles()[0].position, {12, 0, 0}, 1e-4f));
}

TEST_F(ParticleFixture, FramesAdvanceItInScaledTime) {
    ParticleSystem* ps = MakeSystem(true);   // plays when it wakes
    EXPECT_TRUE(ps->isPlaying());
    w->SetTimeScale(0.0f);
    w.Step(1.0);
    EXPECT_EQ(ps->particleCount(), 0);
    w->SetTimeScale(1.0f);
    w.Step(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Pause();
    w.Step(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isPaused());
}
