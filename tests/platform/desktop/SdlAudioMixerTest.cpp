// The desktop mixer, driven by hand without a sound device: what the device callback would get.

#include "art/GameArt.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

namespace Engine {
namespace {

AudioVoice VoiceOf(uint64_t id, AudioClipRef clip, float volume = 1.0f) {
    AudioVoice v;
    v.id = id;
    v.clip = std::move(clip);
    v.volume = volume;
    return v;
}

// A clip of constant value: the mix then shows the gains directly.
AudioClipRef Dc(float value, int samples, int rate = SdlAudio::kSampleRate) {
    return std::make_shared<AudioClip>("dc", std::vector<float>(samples, value), rate);
}

struct Block {
    std::vector<float> samples;
    float Left(int frame) const { return samples[2 * frame]; }
    float Right(int frame) const { return samples[2 * frame + 1]; }
};

Block Mix(SdlAudio& audio, int frames) {
    Block b{std::vector<float>(static_cast<size_t>(frames) * 2, 99.0f)};
    audio.Mix(b.samples.data(), frames);
    return b;
}

TEST(SdlAudioMixerTest, FlatVoicesPlayAtTheirGainAndSum) {
    SdlAudio audio(false);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(Mix(audio, 4).Left(0), 0.0f);   // silence overwrites what was in the buffer
    audio.Start(VoiceOf(1, Dc(0.5f, 1000), 0.5f));
    Block b = Mix(audio, 64);
    EXPECT_FLOAT_EQ(b.Left(10), 0.25f);
    EXPECT_FLOAT_EQ(b.Right(10), 0.25f);
    audio.Start(VoiceOf(2, Dc(0.5f, 1000), 0.8f));
    b = Mix(audio, 64);
    EXPECT_FLOAT_EQ(b.Left(10), 0.65f);
}

// Everything at once: the sum of loud voices is turned down, never reaching full scale nor the
// limiter's ceiling, and the level comes back once the loud ones have gone.
TEST(SdlAudioMixerTest, ALoudMixIsLimitedBelowFullScaleAndRecovers) {
    SdlAudio audio(false);
    audio.Start(VoiceOf(1, Dc(0.25f, 200000), 1.0f));
    for (uint64_t id = 2; id < 10; ++id) audio.Start(VoiceOf(id, Dc(0.9f, 20000), 1.0f));   // 7.45 summed
    float loudest = 0.0f;
    for (int block = 0; block < 40; ++block) {   // the loud ones end after 20000 frames
        const Block b = Mix(audio, 512);
        for (float x : b.samples) loudest = std::max(loudest, std::fabs(x));
    }
    EXPECT_LE(loudest, SdlAudio::kCeiling + 1e-6f);
    EXPECT_GT(loudest, SdlAudio::kCeiling * 0.95f) << "turned down to the ceiling, not below it";
    for (uint64_t id = 2; id < 10; ++id) audio.Stop(id, AudioStopReason::Finished);
    Block b;
    for (int block = 0; block < 200; ++block) b = Mix(audio, 512);   // two seconds: recovered
    EXPECT_NEAR(b.Left(511), 0.25f, 1e-3f);
}

TEST(SdlAudioMixerTest, SpatialVoicesPanTowardsTheirSide) {
    SdlAudio audio(false);
    audio.SetListener(Vector3::zero, Quaternion::identity);
    AudioVoice right = VoiceOf(1, Dc(0.5f, 4000));
    right.spatial = true;
    right.position = {50, 0, 0};
    audio.Start(right);
    Block b = Mix(audio, 16);
    EXPECT_NEAR(b.Left(8), 0.0f, 1e-4f);
    EXPECT_NEAR(b.Right(8), 0.5f * std::sqrt(2.0f), 1e-4f);
    // Turned to face +X, the listener hears it straight ahead: equal in both ears, as loud as flat.
    audio.SetListener(Vector3::zero, Quaternion::Euler(0, 90, 0));
    Mix(audio, 16);   // one block to ramp the gains over
    b = Mix(audio, 16);
    EXPECT_NEAR(b.Left(8), 0.5f, 1e-4f);
    EXPECT_NEAR(b.Right(8), 0.5f, 1e-4f);
}

TEST(SdlAudioMixerTest, VolumeChangesRampAcrossOneBlock) {
    SdlAudio audio(false);
    audio.Start(VoiceOf(1, Dc(0.8f, 10000), 1.0f));
    Mix(audio, 100);
    audio.Change(1, 0.0f, {}, 1.0f);
    const Block b = Mix(audio, 100);
    EXPECT_NEAR(b.Left(0), 0.8f, 1e-4f);
    EXPECT_NEAR(b.Left(50), 0.4f, 1e-4f);
    EXPECT_LT(b.Left(99), 0.02f);
}

TEST(SdlAudioMixerTest, PauseResumeStopAndTheEndOfAClip) {
    SdlAudio audio(false);
    audio.Start(VoiceOf(1, Dc(0.5f, 100)));
    audio.Pause(1);
    EXPECT_EQ(Mix(audio, 10).Left(5), 0.0f);
    audio.Resume(1);
    const Block b = Mix(audio, 150);   // the 100-sample clip starts where it was and ends
    EXPECT_FLOAT_EQ(b.Left(50), 0.5f);
    EXPECT_EQ(b.Left(120), 0.0f);
    EXPECT_EQ(audio.voiceCount(), 1u);   // kept until the module stops it
    audio.Stop(1, AudioStopReason::Finished);
    EXPECT_EQ(audio.voiceCount(), 0u);
    audio.Stop(1, AudioStopReason::Stopped);   // twice is harmless
}

TEST(SdlAudioMixerTest, ResamplesAndLoops) {
    SdlAudio audio(false);
    // A clip at a quarter of the device rate lasts four times as many device frames; pitch 2 halves that.
    auto ramp = std::vector<float>(100);
    for (int i = 0; i < 100; ++i) ramp[i] = static_cast<float>(i) / 125.0f;   // up to 0.792, under the limiter
    auto clip = std::make_shared<AudioClip>("ramp", ramp, SdlAudio::kSampleRate / 4);
    audio.Start(VoiceOf(1, clip));
    Block b = Mix(audio, 400);
    EXPECT_NEAR(b.Left(2), 0.004f, 1e-5f);    // halfway between samples 0 and 1: interpolated
    EXPECT_NEAR(b.Left(396), 0.792f, 1e-5f);
    audio.Stop(1, AudioStopReason::Stopped);
    AudioVoice looped = VoiceOf(2, clip);
    looped.loop = true;
    looped.pitch = 2.0f;
    audio.Start(looped);
    b = Mix(audio, 300);
    EXPECT_NEAR(b.Left(200), 0.0f, 1e-5f);     // one pass is 200 frames at pitch 2: back at the start
    EXPECT_NEAR(b.Left(250), 0.2f, 1e-5f);    // 50 frames into the second pass: sample 25
}

// The device thread mixes while the game thread starts and stops voices (run under ThreadSanitizer
// to check the locking).
TEST(SdlAudioMixerTest, MixingWhileTheGameChangesVoicesIsSafe) {
    SdlAudio audio(false);
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> block(512 * 2);
        while (!done) audio.Mix(block.data(), 512);
    });
    Art::RegisterGameArt();
    const AudioClipRef gun = SoundLibrary::Get("gun");
    for (uint64_t i = 1; i <= 2000; ++i) {
        audio.Start(VoiceOf(i, gun, 0.5f));
        audio.Change(i, 0.3f, {1, 2, 3}, 1.5f);
        audio.SetListener({0, 0, static_cast<float>(i)}, Quaternion::identity);
        if (i > 8) audio.Stop(i - 8, AudioStopReason::Stopped);
    }
    done = true;
    device.join();
    EXPECT_EQ(audio.voiceCount(), 8u);
}

} // namespace
} // namespace Engine
