// The audio model with the recording backend: what plays, for how long, where and how loud.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/backends/null/NullAudio.h"
#include "support/TestWorld.h"

#include "platform/math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;
using MathTesting::Near;
using Kind = NullAudio::Record::Kind;

// Plays clips through AudioSource in a test world whose backend records what it is told to start,
// pause, resume, stop and finish. The tests move the world on by frames or seconds, then compare
// those records, the voices audible now and the sources' own state. Durations are measured on
// unscaled time. The fixture installs the backend while it is being built, so it is in place
// before a test makes its first source. The rolloff, clip and record-limit tests call their
// subjects directly, and the last test runs with no audio module at all.
class AudioTest : public ::testing::Test {
protected:
    // The world is declared before the reference, so it already exists when the backend is
    // installed into it.
    AudioTest() : audio(*NullAudio::Install(w.world())) {}

    AudioSource* MakeSource(const std::string& name, AudioClipRef clip, Vector3 at = Vector3::zero) {
        GameObject* g = w.Create(name);
        g->transform().SetPosition(at);
        auto* s = g->AddComponent<AudioSource>();
        // With play on awake off, a Start record comes from a call made by the test itself.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    // Frames until `source` stops playing; the unscaled time it stopped at (-1: it did not).
    double RunUntilStopped(AudioSource* source, double limit = 5.0) {
        while (Time::unscaledTime() < limit) {
            w.Frame();
            if (!source->isPlaying()) return Time::unscaledTime();
        }
        return -1.0;
    }

    TestWorld w;
    NullAudio& audio;
    // The lengths matter to the timings below: this clip lasts 1 s and the shot 0.25 s.
    AudioClipRef second = AudioClip::Tone("second", 440.0f, 1.0f);
    AudioClipRef shot = AudioClip::NoiseBurst("shot", 0.25f, 0.05f);
};

TEST(AudioClipTest, SynthesisedClipsHaveTheirLengthAndShape) {
    auto tone = AudioClip::Tone("a", 441.0f, 0.5f, 0.5f, 22050);
    // Half a second at 22050 samples a second is 11025 samples.
    EXPECT_EQ(tone->sampleCount(), 11025u);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    EXPECT_NEAR(tone->Peak(), 0.5f, 1e-3f);
    EXPECT_NEAR(tone->samples().front(), 0.0f, 1e-6f);   // faded in and out: no click
    EXPECT_NEAR(tone->samples().back(), 0.0f, 1e-2f);

    // The last argument seeds the noise: the same seed gives the same samples, and another seed
    // gives different ones.
    auto burst = AudioClip::NoiseBurst("b", 1.0f, 0.1f, 0.8f, 7);
    auto again = AudioClip::NoiseBurst("b", 1.0f, 0.1f, 0.8f, 7);
    auto other = AudioClip::NoiseBurst("b", 1.0f, 0.1f, 0.8f, 8);
    EXPECT_EQ(burst->samples(), again->samples());
    EXPECT_NE(burst->samples(), other->samples());
    // Single samples of noise say little about loudness, so whole stretches are compared by their
    // root mean square.
    auto rms = [&](size_t from, size_t to) {
        double sum = 0;
        for (size_t i = from; i < to; ++i) sum += burst->samples()[i] * burst->samples()[i];
        return std::sqrt(sum / double(to - from));
    };
    const size_t tenth = burst->sampleCount() / 10;
    // 0.1 s half-life: the second tenth is about half as loud as the first.
    EXPECT_NEAR(rms(tenth, 2 * tenth) / rms(0, tenth), 0.5, 0.08);
    EXPECT_LE(burst->Peak(), 0.8f);

    TestWorld w;
    // A rate of 0 cannot give a length, so the clip takes the default rate and logs it. The 22050
    // samples then last 1 s.
    AudioClip bad("bad", std::vector<float>(22050, 0.0f), 0);
    EXPECT_EQ(bad.sampleRate(), AudioClip::DefaultSampleRate);
    EXPECT_FLOAT_EQ(bad.length(), 1.0f);
    EXPECT_TRUE(w.log().Contains("sample rate 0"));
}

TEST_F(AudioTest, PlayRecordsClipPositionVolumeAndStopsByItself) {
    AudioSource* s = MakeSource("jet", second, {1, 2, 3});
    s->volume = 0.5f;
    s->Play();
    ASSERT_EQ(audio.Count(Kind::Start), 1);
    // A copy, so it stays valid while later calls add records.
    const auto start = audio.records().front();
    EXPECT_EQ(start.clip, "second");
    EXPECT_EQ(start.source, "jet");
    EXPECT_TRUE(Near(start.position, Vector3(1, 2, 3)));
    EXPECT_FLOAT_EQ(start.volume, 0.5f);
    EXPECT_FALSE(start.loop);
    EXPECT_TRUE(s->isPlaying());

    const double started = Time::unscaledTime();
    const double stopped = RunUntilStopped(s);
    // The end is noticed only when a frame has run, so it may come up to one frame late.
    EXPECT_NEAR(stopped - started, 1.0, TestWorld::kFrame + 1e-6);
    EXPECT_EQ(audio.Count(Kind::Finish, "second"), 1);
    EXPECT_TRUE(audio.Audible().empty());
    // The module must have let go of the voice too, not just the backend.
    EXPECT_EQ(AudioModule::Current()->voiceCount(), 0u);
}

TEST_F(AudioTest, PlaybackRunsOnUnscaledTimeAtThePitchRate) {
    struct Case {
        float pitch;
        double timeScale;
        double lasts;
    };
    // The expected time is the clip's 1 s divided by the pitch: 0.5 s at pitch 2 and 2 s at pitch
    // 0.5. The time scale has no part in it, so even at 0 the clip runs to its end.
    for (const Case& c : {Case{1.0f, 1.0, 1.0}, Case{2.0f, 1.0, 0.5}, Case{0.5f, 1.0, 2.0}, Case{1.0f, 0.0, 1.0},
                          Case{1.0f, 0.25, 1.0}}) {
        TestWorld fresh;
        NullAudio::Install(fresh.world());
        GameObject* g = fresh.Create("src");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = second;
        s->pitch = c.pitch;
        fresh->SetTimeScale(c.timeScale);
        fresh.Frame();
        s->Play();
        const double started = Time::unscaledTime();
        double stopped = -1.0;
        // RunUntilStopped moves the fixture's own world, so the same loop is written out here for
        // the fresh one.
        while (Time::unscaledTime() < 5.0 && stopped < 0.0) {
            fresh.Frame();
            if (!s->isPlaying()) stopped = Time::unscaledTime();
        }
        EXPECT_NEAR(stopped - started, c.lasts, TestWorld::kFrame + 1e-6)
            << "pitch " << c.pitch << ", time scale " << c.timeScale;
    }
}

TEST_F(AudioTest, LoopPlaysOnUntilStopped) {
    AudioSource* s = MakeSource("music", second);
    s->loop = true;
    s->Play();
    w.Step(3.5);
    EXPECT_TRUE(s->isPlaying());
    // After 3.5 s the 1 s clip is halfway through its fourth pass, and time() gives the place
    // within the pass.
    EXPECT_NEAR(s->time(), 0.5f, 0.05f);
    EXPECT_TRUE(audio.records().front().loop);
    // Coming round to the start is no finish; a looping voice records none.
    EXPECT_EQ(audio.Count(Kind::Finish), 0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.Count(Kind::Stop, "second"), 1);
    EXPECT_TRUE(audio.Audible().empty());

    // Loop switched off while playing: it ends with the pass it is in.
    s->Play();
    w.Step(1.5);
    // At 1.5 s the clip is in its second pass, which ends at 2.0 s. It still plays at 1.9 s and
    // has ended at 2.1 s.
    s->loop = false;
    w.Step(0.4);
    EXPECT_TRUE(s->isPlaying());
    w.Step(0.2);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.Count(Kind::Finish, "second"), 1);
}

TEST_F(AudioTest, PlayAgainRestartsAndOneShotsPlayAlongside) {
    AudioSource* gun = MakeSource("gun", second);
    gun->volume = 0.8f;
    gun->Play();
    w.Step(0.5);
    gun->PlayOneShot(shot, 0.5f);
    gun->PlayOneShot(shot);
    ASSERT_EQ(audio.Count(Kind::Start, "shot"), 2);
    // The scale given to PlayOneShot multiplies the source's volume, 0.5 * 0.8 = 0.4. Without one
    // the source's 0.8 stands.
    EXPECT_FLOAT_EQ(audio.Find(Kind::Start, "shot")[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.Find(Kind::Start, "shot")[1].volume, 0.8f);
    EXPECT_EQ(audio.Audible().size(), 3u);

    gun->Play();   // the clip starts over; the one-shots go on
    // A restart is recorded as a Stop of the old voice and a Start of a new one, with the shots
    // left alone.
    EXPECT_EQ(audio.Count(Kind::Stop, "second"), 1);
    EXPECT_EQ(audio.Count(Kind::Start, "second"), 2);
    EXPECT_EQ(audio.Audible().size(), 3u);
    EXPECT_NEAR(gun->time(), 0.0f, 1e-6f);

    w.Step(0.3);   // the shots are 0.25 s long
    EXPECT_EQ(audio.Count(Kind::Finish, "shot"), 2);
    EXPECT_TRUE(gun->isPlaying());

    // A one-shot alone does not make the source "playing"; Stop silences it too.
    gun->Stop();
    gun->PlayOneShot(shot);
    EXPECT_FALSE(gun->isPlaying());
    gun->Stop();
    EXPECT_TRUE(audio.Audible().empty());
}

TEST_F(AudioTest, PauseKeepsThePlace) {
    AudioSource* s = MakeSource("s", second);
    s->Play();
    w.Step(0.5);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio.Count(Kind::Pause), 1);
    w.Step(2.0);
    s->UnPause();
    EXPECT_EQ(audio.Count(Kind::Resume), 1);
    const double resumed = Time::unscaledTime();
    // Half of the clip was played before the pause. The 2 s spent paused use up none of the rest,
    // so 0.5 s remains.
    EXPECT_NEAR(RunUntilStopped(s) - resumed, 0.5, TestWorld::kFrame + 1e-6);
}

TEST_F(AudioTest, PlayClipAtPointUsesATemporaryObjectThatGoesAfterTheClip) {
    const size_t before = w->objectCount();
    // The Ref turns false once the object is gone, so the carrier can still be tested after its
    // removal.
    Ref<GameObject> carrier = AudioSource::PlayClipAtPoint(shot, {10, 0, 5}, 0.7f);
    ASSERT_TRUE(carrier);
    EXPECT_EQ(w->objectCount(), before + 1);
    ASSERT_EQ(audio.Count(Kind::Start, "shot"), 1);
    const auto start = audio.Find(Kind::Start, "shot")[0];
    EXPECT_TRUE(Near(start.position, Vector3(10, 0, 5)));
    EXPECT_TRUE(start.spatial);
    EXPECT_FLOAT_EQ(start.volume, 0.7f);   // no listener: no fall-off

    w.Step(0.2);
    EXPECT_TRUE(carrier);
    // This brings the time to 0.3 s, past the shot's 0.25 s, while the step before stopped short
    // of it.
    w.Step(0.1);
    EXPECT_EQ(audio.Count(Kind::Finish, "shot"), 1);
    // The carrier outlives the finished sound for a moment, so its removal is looked for a little
    // later.
    w.Frames(2);
    EXPECT_FALSE(carrier);
    EXPECT_EQ(w->objectCount(), before);
    EXPECT_EQ(audio.Count(Kind::Start, "shot"), 1);   // played exactly once
}

TEST_F(AudioTest, GlobalPauseStopsEverythingAndHoldsNewSoundsBack) {
    AudioSource* music = MakeSource("music", second);
    music->loop = true;
    music->Play();
    AudioSource* voice = MakeSource("voice", second);
    voice->Play();
    w.Step(0.5);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // One for the music and one for the voice: the global pause acts on each running sound.
    EXPECT_EQ(audio.Count(Kind::Pause), 2);
    EXPECT_TRUE(audio.Audible().empty());

    // Nothing starts while paused: a Play waits, a one-shot and a sound at a point are dropped.
    AudioSource* late = MakeSource("late", shot);
    late->Play();
    late->PlayOneShot(shot);
    // Callers must be ready for null here, as a dropped sound gets no carrier object.
    EXPECT_EQ(AudioSource::PlayClipAtPoint(shot, Vector3::zero), nullptr);
    EXPECT_EQ(audio.Count(Kind::Start, "shot"), 0);
    // A Play that is waiting already counts as playing, though the backend has heard nothing of
    // it.
    EXPECT_TRUE(late->isPlaying());
    w.Step(3.0);   // time does not run for paused sounds
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(late->isPlaying());

    AudioListener::SetPause(false);
    // The two sounds that had begun are resumed. The waiting one has nothing to resume and shows
    // up as a Start instead.
    EXPECT_EQ(audio.Count(Kind::Resume), 2);
    EXPECT_EQ(audio.Count(Kind::Start, "shot"), 1);   // the held Play starts now
    EXPECT_EQ(audio.Audible().size(), 3u);
    const double resumed = Time::unscaledTime();
    // The voice had 0.5 s left when the pause began. Some 3.5 s have gone by on the clock, so the
    // end at about 4 s still falls within the helper's limit of 5 s.
    EXPECT_NEAR(RunUntilStopped(voice) - resumed, 0.5, TestWorld::kFrame + 1e-6);
    EXPECT_TRUE(music->isPlaying());
}

// A click over the menu music: the music steps down at once while the click plays and comes back
// over kDuckRelease; effects without ducksMusic leave it alone.
TEST_F(AudioTest, ADuckingSoundTurnsTheMusicDownWhileItPlays) {
    AudioSource* music = MakeSource("music", second);
    music->loop = true;
    music->group = AudioGroup::Music;
    music->volume = 0.8f;
    music->Play();
    AudioSource* effect = MakeSource("effect", shot);
    AudioSource* click = MakeSource("click", shot);
    click->ducksMusic = true;
    // Looks the music up by its clip, which no other source here uses. The -1 for music that is
    // not audible matches none of the expected gains.
    const auto musicGain = [&] {
        for (const AudioVoice& v : audio.Audible())
            if (v.clip == second) return v.volume;
        return -1.0f;
    };
    w.Frames(2);
    // The undisturbed level comes first, so that the drop seen later can only be due to the click.
    EXPECT_FLOAT_EQ(musicGain(), 0.8f);
    effect->Play();
    w.Frames(2);
    EXPECT_FLOAT_EQ(musicGain(), 0.8f);
    click->Play();
    w.Frames(1);
    EXPECT_FLOAT_EQ(musicGain(), 0.8f * AudioModule::kDuckGain);
    w.Step(0.2);   // the 0.25 s click still playing
    EXPECT_FLOAT_EQ(musicGain(), 0.8f * AudioModule::kDuckGain);
    // About 0.37 s after the click began and 0.12 s after it ended, the gain lies strictly between
    // the ducked and the full level.
    w.Step(0.15);   // ended: coming back up
    EXPECT_GT(musicGain(), 0.8f * AudioModule::kDuckGain);
    EXPECT_LT(musicGain(), 0.8f);
    w.Step(AudioModule::kDuckRelease);
    EXPECT_FLOAT_EQ(musicGain(), 0.8f);
}

// A sound played at a point is heard in full within its clip's reach.
TEST_F(AudioTest, ASoundAtAPointCarriesAsFarAsItsClipReaches) {
    GameObject* ears = w.Create("ears");
    ears->AddComponent<AudioListener>();
    // A copy, so that the longer reach does not change the fixture's shot. It keeps the name, so
    // one search finds both starts in the order they were played.
    auto far = std::make_shared<AudioClip>(*shot);
    far->SetReach(100.0f);
    AudioSource::PlayClipAtPoint(far, {0, 0, 80});
    AudioSource::PlayClipAtPoint(shot, {0, 0, 80});
    w.Frames(1);
    const auto starts = audio.Find(Kind::Start, "shot");
    ASSERT_EQ(starts.size(), 2u);
    // At a distance of 80 the first sound is inside its reach of 100 and keeps its full volume.
    // The second falls off to 1/80.
    EXPECT_FLOAT_EQ(starts[0].volume, 1.0f);
    EXPECT_NEAR(starts[1].volume, 1.0f / 80.0f, 1e-4f);
}

TEST_F(AudioTest, PausedSourceStaysPausedThroughTheGlobalPause) {
    AudioSource* s = MakeSource("s", second);
    s->Play();
    s->Pause();
    AudioListener::SetPause(true);
    AudioListener::SetPause(false);
    // The end of the global pause resumes only what that pause had stopped, not a source paused on
    // its own.
    EXPECT_EQ(audio.Count(Kind::Resume), 0);
    EXPECT_TRUE(audio.Audible().empty());
    s->UnPause();
    EXPECT_EQ(audio.Audible().size(), 1u);

    // Asked to play during the global pause and paused itself: it starts on UnPause.
    AudioSource* held = MakeSource("held", shot);
    AudioListener::SetPause(true);
    held->Play();
    // Pausing the source while its Play is waiting keeps the start back beyond the global pause,
    // until UnPause.
    held->Pause();
    AudioListener::SetPause(false);
    EXPECT_EQ(audio.Count(Kind::Start, "shot"), 0);
    held->UnPause();
    EXPECT_EQ(audio.Count(Kind::Start, "shot"), 1);
    EXPECT_TRUE(held->isPlaying());
}

TEST_F(AudioTest, GlobalVolumeAndMuteScaleWhatIsHeard) {
    AudioListener::SetVolume(0.5f);
    AudioSource* s = MakeSource("s", second);
    s->volume = 0.6f;
    s->loop = true;
    s->Play();
    // The source's volume times the listener's: 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(audio.records().back().volume, 0.3f);

    AudioListener::SetVolume(0.0f);   // the game's sound switch turned off
    w.Frame();
    // At volume 0 the voice is still running and still listed, so it can be heard again later
    // without a restart.
    ASSERT_EQ(audio.Audible().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 0.0f);

    // Volumes above 1 are cut to 1, so the source is heard at its own 0.6 and not at 1.8.
    AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    w.Frame();
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 0.6f);

    s->mute = true;
    w.Frame();
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 0.0f);
    // Mute takes the loudness away but does not stop playback.
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioRolloff, FallsOffWithDistance) {
    struct Case {
        AudioRolloffMode mode;
        float distance;
        float expected;
    };
    // Up to min the volume is full. Logarithmic then gives min / distance, 2 / 4 = 0.5, and holds
    // its value at max from there on. Linear gives (max - distance) / (max - min), (22 - 12) / 20
    // = 0.5, and reaches zero at max.
    const float min = 2.0f, max = 22.0f;
    for (const Case& c : {
             Case{AudioRolloffMode::Logarithmic, 1.0f, 1.0f},
             Case{AudioRolloffMode::Logarithmic, 4.0f, 0.5f},
             Case{AudioRolloffMode::Logarithmic, 20.0f, 0.1f},
             Case{AudioRolloffMode::Logarithmic, 100.0f, 2.0f / 22.0f},   // no further fall past max
             Case{AudioRolloffMode::Linear, 2.0f, 1.0f},
             Case{AudioRolloffMode::Linear, 12.0f, 0.5f},
             Case{AudioRolloffMode::Linear, 30.0f, 0.0f},
         })
        EXPECT_NEAR(AudioModule::Rolloff(c.mode, c.distance, min, max), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

TEST_F(AudioTest, SpatialSoundsAreHeardFromTheActiveListener) {
    GameObject* ears = w.Create("camera");
    ears->AddComponent<AudioListener>();
    GameObject* spare = w.Create("spare camera");
    spare->transform().SetPosition({0, 0, 4});
    // With two active listeners the first one is used; this one must not matter until the first is
    // switched off.
    spare->AddComponent<AudioListener>();

    AudioSource* s = MakeSource("engine", second, {0, 0, 8});
    s->spatialBlend = 1.0f;
    s->loop = true;
    s->Play();
    EXPECT_FLOAT_EQ(audio.records().back().volume, 1.0f / 8.0f);   // the first listener

    s->spatialBlend = 0.5f;   // halfway between flat and 3D
    w.Frame();
    // The blend mixes the flat volume 1 with the distant one, 1/8, in equal parts: 0.5 + 0.0625.
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 0.5f + 0.5f / 8.0f);

    s->spatialBlend = 1.0f;
    ears->SetActive(false);   // the spare listener takes over
    w.Frame();
    // Heard from z = 4 the source at z = 8 is 4 away, which gives 1/4.
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 0.25f);
    EXPECT_TRUE(Near(audio.listener(), Vector3(0, 0, 4)));

    s->transform().SetPosition({0, 0, 5});   // a moving source is followed
    w.Frame();
    EXPECT_FLOAT_EQ(audio.Audible()[0].volume, 1.0f);
    EXPECT_TRUE(Near(audio.Audible()[0].position, Vector3(0, 0, 5)));
}

TEST_F(AudioTest, DisabledOrGoneSourcesAreSilent) {
    AudioSource* s = MakeSource("s", second);
    s->SetEnabled(false);
    s->Play();
    // Play on a disabled source starts nothing and does not wait for it to be enabled; it logs a
    // message naming the object.
    EXPECT_EQ(audio.Count(Kind::Start), 0);
    EXPECT_TRUE(w.log().Contains("AudioSource.Play on 's'"));

    s->SetEnabled(true);
    s->loop = true;
    s->Play();
    s->gameObject().SetActive(false);   // deactivating stops it
    EXPECT_EQ(audio.Count(Kind::Stop), 1);
    EXPECT_FALSE(s->isPlaying());

    AudioSource* t = MakeSource("t", second);
    t->Play();
    Object::Destroy(&t->gameObject());
    // The destroyed object's sound is looked at after a frame. The count of 2 includes the Stop
    // from the deactivation above.
    w.Frame();
    EXPECT_EQ(audio.Count(Kind::Stop), 2);
    EXPECT_TRUE(audio.Audible().empty());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenTheSourceIsEnabled) {
    GameObject* g = nullptr;
    {
        // Clip and loop are set after the component is added, so the start is looked for once the
        // scope has closed and the source is complete.
        World::BuildScope scope(w.world());
        g = w.Create("ambience");
        auto* s = g->AddComponent<AudioSource>();
        s->clip = second;
        s->loop = true;
    }
    EXPECT_EQ(audio.Count(Kind::Start, "second"), 1);
    g->SetActive(false);
    // Play on awake applies to each activation, not just the first, so the clip starts a second
    // time.
    g->SetActive(true);
    EXPECT_EQ(audio.Count(Kind::Start, "second"), 2);
}

TEST(NullAudioRecords, AHeadlessRunKeepsTheLatestRecordsInBoundedMemory) {
    NullAudio audio;
    // Ten times the limit in records, so that old ones have to be dropped again and again.
    constexpr uint64_t kVoices = 5 * NullAudio::kRecordLimit;   // two records each
    for (uint64_t id = 1; id <= kVoices; ++id) {
        AudioVoice voice;
        voice.id = id;
        voice.source = "Gun";
        audio.Start(voice);
        audio.Stop(id, AudioStopReason::Finished);
        // The list may grow to twice the limit between clean-ups. It is checked after each voice
        // because the bound must hold throughout the run, not just at its end.
        ASSERT_LE(audio.records().size(), 2 * NullAudio::kRecordLimit);
    }
    EXPECT_GE(audio.records().size(), NullAudio::kRecordLimit);
    EXPECT_EQ(audio.droppedRecords() + audio.records().size(), 2 * kVoices) << "none is lost unaccounted";
    // The newest records are the ones kept: the last voice and its Finish are still there.
    EXPECT_EQ(audio.records().back().voice, kVoices);
    EXPECT_EQ(audio.records().back().kind, NullAudio::Record::Kind::Finish);
    EXPECT_TRUE(audio.voices().empty());
}

TEST(AudioWithoutModule, IsSilentAndIgnoresTheSwitches) {
    // This world is set up without a platform, so there is no audio module for the source and the
    // listener to talk to.
    TestWorld w(1, TestWorld::Platform::None);
    auto* s = w.Create("s")->AddComponent<AudioSource>();
    s->clip = AudioClip::Tone("t", 440.0f, 0.1f);
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.0f);
    // With no module to hold it, the new volume is dropped and the listener goes on reporting 1.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

} // namespace
