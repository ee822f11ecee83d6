/*
 * Forwards a source's calls to the audio module of the world its object belongs to, and reads
 * playback state back from the module's main voice. Starting a sound requires a clip and an
 * active, enabled source; stopping and pausing do not. PlayClipAtPoint has no source to begin
 * with, so it uses the current world and builds a carrier object that the module destroys once its
 * sound is over.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioModule.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
AudioModule* ModuleOrWarn(AudioModule* m) {
    static std::atomic<bool> warned{false};
    if (!m && !warned.exchange(true)) Debug::LogWarning("This world has no audio module: sounds are not played");
    return m;
}
} // namespace

// The module of the source's own world, which need not be the current one (a world being torn down).
AudioModule* AudioSource::Module() const { return gameObject().world().GetModule<AudioModule>(); }

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(fmt::format("AudioSource.{} on '{}': the source is disabled or inactive", what,
                                  gameObject().name()));
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    if (AudioModule* m = ModuleOrWarn(Module())) m->Play(*this);
}

void AudioSource::Stop() {
    // No warning without a module here: there is no voice to stop.
    if (AudioModule* m = Module()) m->Stop(*this);
}

void AudioSource::Pause() {
    if (AudioModule* m = Module()) m->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioModule* m = Module()) m->SetSourcePaused(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioModule* m = Module();
    const auto* v = m ? m->MainVoice(*this) : nullptr;
    // Reflects the source's own pause alone; under a global pause a voice that is held back or
    // silenced still counts as playing.
    return v && !v->sourcePaused;
}

float AudioSource::time() const {
    const AudioModule* m = Module();
    const auto* v = m ? m->MainVoice(*this) : nullptr;
    // Seconds into the clip, as of the module's last Advance, and 0 when the source has no main
    // voice.
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    if (AudioModule* m = ModuleOrWarn(Module())) m->PlayOneShot(*this, oneShot, volumeScale);
}

GameObject* AudioSource::PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume) {
    AudioModule* m = ModuleOrWarn(AudioModule::Current());
    // A global pause drops the sound before a carrier is made.
    if (!clip || !m || m->paused()) return nullptr;
    GameObject* carrier = GameObject::Create("One shot audio");
    carrier->transform().SetPosition(position);
    auto* source = carrier->AddComponent<AudioSource>();
    source->playOnAwake = false;   // it may wake later, inside a build scope: play exactly once
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->minDistance = clip->reach();
    // Keeps the maximum from falling below the minimum: a reach of 40 with a maxDistance of 30
    // gives 40.
    source->maxDistance = std::max(source->maxDistance, clip->reach());
    // Goes straight to the module because source->Play() would refuse a carrier that is not awake
    // yet.
    m->Play(*source);
    m->MarkTemporary(*source);
    return carrier;
}

void AudioSource::OnEnable() {
    // Applies each time the source is enabled, so switching it off and on restarts the clip from
    // the beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled, deactivated or destroyed source falls silent.
    Stop();
}

} // namespace Engine
