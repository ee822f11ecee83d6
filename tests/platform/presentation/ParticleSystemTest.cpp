/*
 * Drives particle systems through emission, ageing, stopping and clearing, and checks the
 * particles they hold. Most tests call Simulate themselves, so time passes only in the steps they
 * give; one lets the world's frames do it to show the effect of time scale and pause. Expected
 * counts follow from the fixture's rate of 10 a second and lifetime of 5 seconds unless a test
 * overrides them. Play has to come before Simulate for the rate to emit, whereas Emit adds
 * particles directly.
 */
#include "platform/runtime/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;
using MathTesting::Near;

namespace {

// Holds the world the systems live in. gtest builds a new fixture for each test, so no particles
// or time scale carry over.
class ParticleFixture : public ::testing::Test {
protected:
    // The build scope lasts until the return, so the values set here are in place when the
    // component wakes. Whatever a test sets on the returned system comes after that, which is why
    // playOnAwake is a parameter.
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
    // The carried half and another 2.5 make 3 whole particles: 2 + 3 = 5.
    ps->Simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->isPlaying());

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(1.0f);
    EXPECT_EQ(ps->particleCount(), 5) << "stopped: no new ones, the old ones live on";
    // Five seconds have now passed since Stop, so even the youngest particle has reached its
    // lifetime.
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
        // Each case counts from zero. Clear leaves the system playing, so no new Play is needed,
        // and the 5 second lifetime outlasts the step, so none die before the count.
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
    // Two seconds at 10 a second would make 20; maxParticles holds it to 7.
    ps->Simulate(2.0f);
    EXPECT_EQ(ps->particleCount(), 7) << "capped";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    // Puts particles back, so that the clearing stop has something to remove.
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
    // All ten are still there although the step is far longer than their 0.5 s lifetime: the step
    // that emits particles does not age them to death.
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
    // With no cone angle the particle leaves exactly along the transform's forward axis.
    ps->shapeAngle = 0.0f;
    ps->startSpeed = 4.0f;
    ps->transform().SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));   // facing +X
    ps->Emit(1);
    ps->transform().SetPosition({-50, 0, 0});   // the emitter flies on
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    // Emitted at x = 10, it moves 4 * 0.5 = 2 along +X to 12. Had it followed the emitter it would
    // be near -48.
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
    // Without the pause another second would bring the count to about 20, since none are old
    // enough to die.
    ps->Pause();
    w.Step(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isPaused());
}

// Fire turning to smoke: a puff grows to its end size (most of it early), changes colour from the
// start to the end colour, fades to fadeOut and is slowed by drag; spreads only ever take away.
TEST_F(ParticleFixture, AParticleGrowsChangesColourAndSlowsOverItsLife) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = 2.0f;
    ps->startSize = 2.0f;
    ps->endSizeMultiplier = 3.0f;
    ps->startColor = {1.0f, 0.8f, 0.4f, 1.0f};
    ps->colorOverLifetime = true;
    ps->endColor = {0.1f, 0.1f, 0.1f, 0.6f};
    ps->fadeOut = 0.5f;
    ps->startSpeed = 10.0f;
    ps->drag = 2.0f;
    ps->Emit(1);
    // At half life the growth is 1 - 0.5 * 0.5 = 0.75, so the size is 2 * (1 + 2 * 0.75) = 5. Red
    // is halfway from 1 to 0.1, and alpha is 0.8 from the colours times 0.75 from the fade, 0.6.
    // Drag leaves 10 * exp(-2), about 1.35.
    ps->Simulate(1.0f);   // half its life
    const ParticleSystem::Particle& p = ps->particles().front();
    EXPECT_NEAR(p.size, 2.0f * (1.0f + 2.0f * 0.75f), 1e-4f) << "three quarters of the growth by half its life";
    EXPECT_NEAR(p.color.r, 0.55f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.25f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.8f * 0.75f, 1e-4f) << "the colours' alpha, then the fade";
    EXPECT_NEAR(p.velocity.magnitude(), 10.0f * std::exp(-2.0f), 1e-3f);

    ParticleSystem* spread = MakeSystem();
    spread->startSize = 2.0f;
    spread->startSpeed = 10.0f;
    // A spread of 0.5 takes away up to half: sizes fall in 1..2 and speeds in 5..10.
    spread->startSizeSpread = 0.5f;
    spread->startSpeedSpread = 0.5f;
    spread->Emit(50);
    float smallest = 2.0f, slowest = 10.0f;
    for (const auto& q : spread->particles()) {
        EXPECT_LE(q.size, 2.0f);
        EXPECT_GE(q.size, 1.0f);
        EXPECT_LE(q.velocity.magnitude(), 10.0f + 1e-4f);
        EXPECT_GE(q.velocity.magnitude(), 5.0f - 1e-4f);
        smallest = std::min(smallest, q.size);
        slowest = std::min(slowest, q.velocity.magnitude());
    }
    // The limits above would also hold with no spread at all; a value in the lower half of the
    // range shows that it acts.
    EXPECT_LT(smallest, 1.5f);
    EXPECT_LT(slowest, 7.5f);
}
