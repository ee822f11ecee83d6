// A jet's own sounds: the engine that follows its speed and the missile-lock warning.

#include "effects/EngineSound.h"
#include "effects/LockWarningTone.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;
using Kind = NullAudio::Record::Kind;

class JetSoundsTest : public ::testing::Test {
protected:
    JetSoundsTest() : audio(*NullAudio::Install(w.world())) {}

    TestWorld w;
    NullAudio& audio;
    AudioClipRef loop = AudioClip::Tone("loop", 100.0f, 1.0f);
};

// Flown at a steady speed for a few seconds, the engine settles at that speed's pitch and volume;
// below idle and above full it stays at the ends; a paused clock leaves it where it was.
TEST_F(JetSoundsTest, TheEnginesPitchAndLoudnessFollowTheSpeed) {
    GameObject* jet = w.Create("jet");
    auto* source = jet->AddComponent<AudioSource>();
    source->clip = loop;
    source->loop = true;
    source->Play();
    auto* engine = jet->AddComponent<EngineSound>();
    const auto fly = [&](float speed, double seconds) {
        for (double t = 0; t < seconds; t += TestWorld::kFrame) {
            jet->transform().SetPosition(jet->transform().position() + Vector3::forward * (speed * static_cast<float>(TestWorld::kFrame)));
            w.Frame();
        }
    };
    struct Case {
        float speed, pitch, volume;
    };
    const Case cases[] = {{75.0f, 1.1f, 0.575f}, {10.0f, 0.75f, 0.35f}, {200.0f, 1.45f, 0.8f}, {30.0f, 0.75f, 0.35f}};
    for (const Case& c : cases) {
        fly(c.speed, 4.0);
        EXPECT_NEAR(engine->speed(), c.speed, 0.5f);
        EXPECT_NEAR(source->pitch, c.pitch, 0.01f) << c.speed;
        EXPECT_NEAR(source->volume, c.volume, 0.01f) << c.speed;
    }
    // Eased: half a second after a jump from 30 to 120, the sound is on its way, not there.
    fly(120.0f, 0.5);
    EXPECT_GT(source->pitch, 0.9f);
    EXPECT_LT(source->pitch, 1.4f);
    const float pitch = source->pitch;
    Time::SetTimeScale(0.0f);
    jet->transform().SetPosition({0, 0, 5000});
    w.Frames(10);
    EXPECT_FLOAT_EQ(source->pitch, pitch);
    EXPECT_TRUE(source->isPlaying());
}

// Two missiles lock on, one lets go: the tone goes on until the second lets go too.
TEST_F(JetSoundsTest, TheLockWarningSoundsWhileAnyMissileHoldsItsLock) {
    GameObject* jet = w.Create("jet");
    auto* source = jet->AddComponent<AudioSource>();
    source->clip = loop;
    source->playOnAwake = false;
    auto* tone = jet->AddComponent<LockWarningTone>();
    w.Frames(1);
    EXPECT_FALSE(source->isPlaying());
    jet->SendMessage(LockWarningTone::kMessage, true);
    jet->SendMessage(LockWarningTone::kMessage, true);
    w.Step(1.5);   // longer than the clip: it loops
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.Count(Kind::Start, "loop"), 1);
    jet->SendMessage(LockWarningTone::kMessage, false);
    w.Frames(1);
    EXPECT_TRUE(tone->sounding());
    EXPECT_TRUE(source->isPlaying());
    jet->SendMessage(LockWarningTone::kMessage, false);
    jet->SendMessage(LockWarningTone::kMessage, false);   // one too many: nothing below zero
    w.Frames(1);
    EXPECT_FALSE(source->isPlaying());
    jet->SendMessage(LockWarningTone::kMessage, true);
    w.Frames(1);
    EXPECT_TRUE(source->isPlaying());
    jet->SetActive(false);
    EXPECT_FALSE(tone->sounding());
}

} // namespace
